# Hazards of the level scene, driven through the binary.
add_test(NAME e2e_passenger_strike
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_fresh_data_dir $<TARGET_FILE:curbside> --headless
          --data-dir DATA_DIR --script ${CMAKE_CURRENT_LIST_DIR}/passenger_strike.script)
set_tests_properties(e2e_passenger_strike PROPERTIES LABELS e2e)
add_test(NAME e2e_crash_into_the_city
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_fresh_data_dir $<TARGET_FILE:curbside> --headless
          --data-dir DATA_DIR --script ${CMAKE_CURRENT_LIST_DIR}/crash_into_the_city.script)
set_tests_properties(e2e_crash_into_the_city PROPERTIES LABELS e2e)
