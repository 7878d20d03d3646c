# What stands in the data directory or the asset folder in place of the
# game's own files: a log that is a FIFO or a link, and models of an --assets
# copy, which must be the ones read.
foreach(case log-fifo log-link log-dangling-link assets-models)
  add_test(NAME e2e_hostile_${case}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/hostile_files.sh $<TARGET_FILE:curbside>
            ${CMAKE_SOURCE_DIR}/assets ${case})
  set_tests_properties(e2e_hostile_${case} PROPERTIES LABELS e2e TIMEOUT 60)
endforeach()
