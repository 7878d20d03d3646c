# Broken switches and script lines: one line and the documented exit status.
add_test(NAME e2e_bad_input
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/bad_input.sh $<TARGET_FILE:curbside>)
set_tests_properties(e2e_bad_input PROPERTIES LABELS e2e)
