# Nothing a player earns is lost: the game killed at every disk write of a
# purchase, a banking and a level's end, and an autopilot soak of 150 runs
# of random levels with random seeds checked against the balance, the
# unlocks and the vehicles owned after every run.
foreach(case purchase banking level-end)
  add_test(NAME e2e_kill_at_every_write_${case}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/kill_at_every_write.sh $<TARGET_FILE:curbside> ${case})
  set_tests_properties(e2e_kill_at_every_write_${case} PROPERTIES LABELS e2e TIMEOUT 180
    SKIP_RETURN_CODE 77)
endforeach()
# Two players at once: the soak takes both cores of a two-core machine.
add_test(NAME e2e_soak COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/soak.sh $<TARGET_FILE:curbside> 150 2)
set_tests_properties(e2e_soak PROPERTIES LABELS e2e TIMEOUT 300 PROCESSORS 2)
