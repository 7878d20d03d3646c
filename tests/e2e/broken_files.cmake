# Broken scene and template files refused at start-up in one line.
foreach(case deep-children deep-template-value deep-unknown-key number-overflow long-template-name
             template-outside-assets newline-in-key newline-in-reference taxi-mass-huge)
  add_test(NAME e2e_broken_file_${case}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/broken_files.sh $<TARGET_FILE:curbside>
            ${CMAKE_SOURCE_DIR}/assets ${case})
  set_tests_properties(e2e_broken_file_${case} PROPERTIES LABELS e2e)
endforeach()
