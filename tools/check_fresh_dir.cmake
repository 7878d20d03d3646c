# Runs a generator into an empty directory and compares what it wrote, file
# by file and byte for byte, with the checked-in directory EXPECTED. A file
# that differs, is missing or is left over makes the test fail.
#   -DTOOL=name -DGENERATOR=path -DOUTPUT=scratch dir -DEXPECTED=checked-in dir
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${GENERATOR} --out ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed with status ${status}")
endif()

file(GLOB generated RELATIVE ${OUTPUT} ${OUTPUT}/*)
file(GLOB checked_in RELATIVE ${EXPECTED} ${EXPECTED}/*)
set(stale)
foreach(name IN LISTS generated)
  if(NOT EXISTS ${EXPECTED}/${name})
    list(APPEND stale "${name} (missing)")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${name} ${EXPECTED}/${name}
    RESULT_VARIABLE different)
  if(different)
    list(APPEND stale "${name} (differs)")
  endif()
endforeach()
foreach(name IN LISTS checked_in)
  if(NOT name IN_LIST generated)
    list(APPEND stale "${name} (not generated)")
  endif()
endforeach()

if(stale)
  list(JOIN stale ", " stale_text)
  message(FATAL_ERROR
    "${EXPECTED} is stale: ${stale_text}; regenerate it with: ${TOOL} --out ${EXPECTED}")
endif()
