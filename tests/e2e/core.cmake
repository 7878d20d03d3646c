set(E2E_DIR ${CMAKE_CURRENT_SOURCE_DIR})
set(FRESH ${E2E_DIR}/with_fresh_data_dir)

add_test(NAME e2e_splash_to_main_menu
  COMMAND ${FRESH} $<TARGET_FILE:curbside> --headless --data-dir DATA_DIR
          --script ${E2E_DIR}/splash_to_main_menu.script)
set_tests_properties(e2e_splash_to_main_menu PROPERTIES LABELS e2e)

foreach(case headless persistence corrupt-store broken-scene failing-script)
  add_test(NAME e2e_${case}
    COMMAND ${E2E_DIR}/acceptance.sh $<TARGET_FILE:curbside> ${E2E_DIR} ${CMAKE_SOURCE_DIR}/assets ${case})
  set_tests_properties(e2e_${case} PROPERTIES LABELS e2e)
endforeach()
