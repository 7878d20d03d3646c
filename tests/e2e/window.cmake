add_executable(loading_screen_check ${CMAKE_CURRENT_SOURCE_DIR}/loading_screen_check.cpp)
target_link_libraries(loading_screen_check PRIVATE PkgConfig::STB)
target_include_directories(loading_screen_check PRIVATE ${CMAKE_SOURCE_DIR})

add_test(NAME window_loading_screen
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window_smoke.sh $<TARGET_FILE:curbside>
          $<TARGET_FILE:loading_screen_check> ${CMAKE_CURRENT_BINARY_DIR}/loading_screen.png)
set_tests_properties(window_loading_screen PROPERTIES LABELS smoke RESOURCE_LOCK xvfb
  ENVIRONMENT "MESA_SHADER_CACHE_DISABLE=true;LP_NUM_THREADS=2")

# Level 1 reached through the menus draws what the direct start draws.
add_executable(picture_compare ${CMAKE_CURRENT_SOURCE_DIR}/picture_compare.cpp)
target_link_libraries(picture_compare PRIVATE PkgConfig::STB)
target_include_directories(picture_compare PRIVATE ${CMAKE_SOURCE_DIR})

add_test(NAME window_level_through_menus
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window_through_menus.sh $<TARGET_FILE:curbside>
          $<TARGET_FILE:picture_compare> ${CMAKE_CURRENT_SOURCE_DIR}/level_through_menus.script
          ${CMAKE_CURRENT_BINARY_DIR}/through-menus-shots)
set_tests_properties(window_level_through_menus PROPERTIES LABELS smoke RESOURCE_LOCK xvfb
  ENVIRONMENT "MESA_SHADER_CACHE_DISABLE=true;LP_NUM_THREADS=2")

add_test(NAME window_place_kept
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window_place.sh $<TARGET_FILE:curbside>)
set_tests_properties(window_place_kept PROPERTIES LABELS smoke RESOURCE_LOCK xvfb
  ENVIRONMENT "MESA_SHADER_CACHE_DISABLE=true;LP_NUM_THREADS=2")
