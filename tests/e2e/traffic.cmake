# The city's traffic in a window: level 1 reached through the menus at
# Medium shows cars on the road and people on the pavements, which the same
# view at Low, without traffic, does not.
add_executable(traffic_picture_check ${CMAKE_CURRENT_SOURCE_DIR}/traffic_picture_check.cpp)
target_link_libraries(traffic_picture_check PRIVATE PkgConfig::STB)

add_test(NAME window_traffic_through_menus
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window_traffic.sh $<TARGET_FILE:curbside>
          $<TARGET_FILE:traffic_picture_check> ${CMAKE_CURRENT_SOURCE_DIR}/traffic_through_menus.script
          ${CMAKE_CURRENT_BINARY_DIR}/traffic-shots)
set_tests_properties(window_traffic_through_menus PROPERTIES LABELS smoke RESOURCE_LOCK xvfb
  ENVIRONMENT "MESA_SHADER_CACHE_DISABLE=true;LP_NUM_THREADS=2")
