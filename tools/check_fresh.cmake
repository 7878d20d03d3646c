# Runs a generator into an empty folder and compares what it wrote, as its
# manifest lists it, file by file and byte for byte with the checked-in
# folder EXPECTED, which may also hold hand-written files. A file that
# differs or is missing, and one the checked-in manifest lists that is no
# longer generated, make the test fail.
#   -DTOOL=name -DGENERATOR=path -DOUTPUT=scratch folder -DEXPECTED=checked-in folder
cmake_minimum_required(VERSION 3.25)

# The names a manifest lists; none when it does not exist.
function(read_manifest path names)
  set(listed)
  if(EXISTS ${path})
    file(STRINGS ${path} lines)
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^#")
        list(APPEND listed "${line}")
      endif()
    endforeach()
  endif()
  set(${names} "${listed}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${GENERATOR} --out ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed with status ${status}")
endif()

set(manifest ${TOOL}.manifest)
read_manifest(${OUTPUT}/${manifest} generated)
if(NOT generated)
  message(FATAL_ERROR "${TOOL} wrote no manifest, or an empty one, into ${OUTPUT}")
endif()
read_manifest(${EXPECTED}/${manifest} checked_in)

set(stale)
foreach(name IN LISTS generated manifest)
  if(NOT EXISTS "${EXPECTED}/${name}")
    list(APPEND stale "${name} (missing)")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUTPUT}/${name}" "${EXPECTED}/${name}"
    RESULT_VARIABLE different)
  if(different)
    list(APPEND stale "${name} (differs)")
  endif()
endforeach()
foreach(name IN LISTS checked_in)
  if(NOT name IN_LIST generated AND EXISTS "${EXPECTED}/${name}")
    list(APPEND stale "${name} (no longer generated)")
  endif()
endforeach()

if(stale)
  list(JOIN stale ", " stale_text)
  message(FATAL_ERROR
    "${EXPECTED} is stale: ${stale_text}; regenerate it with: ${TOOL} --out ${EXPECTED}")
endif()
