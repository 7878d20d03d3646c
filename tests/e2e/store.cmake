# The player's data through the curbside binary: a store that is busy or
# cannot be opened, and settings files that are not what they should be.
add_executable(hold_store_lock ${CMAKE_CURRENT_SOURCE_DIR}/hold_store_lock.cpp)
target_link_libraries(hold_store_lock PRIVATE SQLite::SQLite3)

foreach(case short-lock held-lock unopenable-store fifo-settings bad-ads-number)
  add_test(NAME e2e_store_${case}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/store_acceptance.sh $<TARGET_FILE:curbside>
            $<TARGET_FILE:hold_store_lock> ${CMAKE_CURRENT_SOURCE_DIR} ${case})
  set_tests_properties(e2e_store_${case} PROPERTIES LABELS e2e TIMEOUT 60)
endforeach()
