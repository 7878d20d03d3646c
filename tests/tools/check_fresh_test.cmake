# The freshness check passes on a fresh folder that also holds hand-written
# files, and fails, naming the file, on one with a stale file, a missing
# one and one its manifest lists that is no longer generated.
#   -DGENERATOR=citygen -DCHECK=check_fresh.cmake -DSCRATCH=an empty folder to work in
cmake_minimum_required(VERSION 3.25)
set(folder ${SCRATCH}/checked-in)

# A fresh folder, with a hand-written file beside the generated ones.
function(fresh_folder)
  file(REMOVE_RECURSE ${folder})
  execute_process(COMMAND ${GENERATOR} --out ${folder} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "citygen failed with status ${status}")
  endif()
  file(WRITE ${folder}/prefabs/Hand-written.json "{}")
endfunction()

# Runs the check on the folder; `expected` is what its message must say,
# or empty when it must pass.
function(expect_check case expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -DTOOL=citygen -DGENERATOR=${GENERATOR}
      -DOUTPUT=${SCRATCH}/fresh -DEXPECTED=${folder} -P ${CHECK}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  # CMake wraps the lines of a message.
  string(REGEX REPLACE "[ \n]+" " " said "${output}")
  string(FIND "${said}" "${expected}" at)
  if(expected STREQUAL "" AND NOT status EQUAL 0)
    message(FATAL_ERROR "${case}: the check failed on a fresh folder:\n${output}")
  elseif(NOT expected STREQUAL "" AND (status EQUAL 0 OR at EQUAL -1))
    message(FATAL_ERROR "${case}: the check did not say \"${expected}\":\n${output}")
  endif()
endfunction()

fresh_folder()
expect_check(fresh "")

file(APPEND ${folder}/prefabs/Taxi0.json " ")
expect_check(stale "prefabs/Taxi0.json (differs)")

fresh_folder()
file(REMOVE "${folder}/scenes/placement-test/Game Play.json")
expect_check(missing "scenes/placement-test/Game Play.json (missing)")

fresh_folder()
file(APPEND ${folder}/citygen.manifest "prefabs/Retired.json\n")
file(WRITE ${folder}/prefabs/Retired.json "{}")
expect_check(retired "prefabs/Retired.json (no longer generated)")
