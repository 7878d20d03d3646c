# The harbour: the taxi drives off the quay, takes the rescue offer with a
# watched video, rewinds out of the water and drives on.
add_test(NAME e2e_rewind_out_of_the_water
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_fresh_data_dir $<TARGET_FILE:curbside> --headless
          --platform android --online --seed 7 --data-dir DATA_DIR
          --script ${CMAKE_CURRENT_LIST_DIR}/rewind_out_of_the_water.script)
set_tests_properties(e2e_rewind_out_of_the_water PROPERTIES LABELS e2e)
