# The showrooms through the curbside binary: a purchase and a choice in one
# process, what was stored and what the level spawns in the next. "game" is
# the game's own showroom; "placement-test" the other one, with its level.
foreach(case game placement-test)
  add_test(NAME e2e_showroom_${case}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/showroom_acceptance.sh $<TARGET_FILE:curbside>
            ${CMAKE_CURRENT_LIST_DIR} ${case})
  set_tests_properties(e2e_showroom_${case} PROPERTIES LABELS e2e TIMEOUT 120)
endforeach()
