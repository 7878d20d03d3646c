# Runs citygen and compares its layout byte for byte with the checked-in one.
execute_process(COMMAND ${GENERATOR} --layout ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "citygen failed with status ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED}
  RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "${EXPECTED} is stale; regenerate it with: citygen --layout ${EXPECTED}")
endif()
