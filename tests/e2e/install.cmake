# `cmake --install` into a scratch prefix: valid desktop files, the icons,
# and the installed game reaching the main menu on its installed assets.
add_test(NAME e2e_install
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install.sh ${CMAKE_BINARY_DIR}
          ${CMAKE_CURRENT_SOURCE_DIR}/splash_to_main_menu.script)
set_tests_properties(e2e_install PROPERTIES LABELS e2e)
