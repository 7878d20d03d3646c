# The taxi as a player sees it in a window: its wheels from behind, and the
# chase camera behind it in a turn (taxi_through_menus.sh).
add_executable(taxi_view_check ${CMAKE_CURRENT_SOURCE_DIR}/taxi_view_check.cpp)
target_link_libraries(taxi_view_check PRIVATE PkgConfig::STB)
target_include_directories(taxi_view_check PRIVATE ${CMAKE_SOURCE_DIR})

add_test(NAME window_taxi_through_menus
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/taxi_through_menus.sh $<TARGET_FILE:curbside>
          $<TARGET_FILE:taxi_view_check> ${CMAKE_CURRENT_SOURCE_DIR}/taxi_through_menus.script
          ${CMAKE_CURRENT_BINARY_DIR}/taxi-shots)
set_tests_properties(window_taxi_through_menus PROPERTIES LABELS smoke RESOURCE_LOCK xvfb
  ENVIRONMENT "MESA_SHADER_CACHE_DISABLE=true;LP_NUM_THREADS=2")
