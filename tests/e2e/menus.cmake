# The level list and the result screen through the curbside binary.
add_test(NAME e2e_menus_level_to_result
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_fresh_data_dir $<TARGET_FILE:curbside> --headless
          --data-dir DATA_DIR --script ${CMAKE_CURRENT_LIST_DIR}/menus_level_to_result.script)
set_tests_properties(e2e_menus_level_to_result PROPERTIES LABELS e2e)
