# The city's traffic in a window: level 1 reached through the menus at
# Medium shows cars on the road and people on the pavements, which the same
# view at Low, without traffic, does not.
add_picture_checker(traffic_picture_check)
add_window_test(window_traffic_through_menus
  ${CMAKE_CURRENT_SOURCE_DIR}/window_traffic.sh $<TARGET_FILE:curbside>
  $<TARGET_FILE:traffic_picture_check> ${CMAKE_CURRENT_SOURCE_DIR}/traffic_through_menus.script
  ${CMAKE_CURRENT_BINARY_DIR}/traffic-shots)
