# The taxi as a player sees it in a window: its wheels from behind, and the
# chase camera behind it in a turn (taxi_through_menus.sh).
add_picture_checker(taxi_view_check)
add_window_test(window_taxi_through_menus
  ${CMAKE_CURRENT_SOURCE_DIR}/taxi_through_menus.sh $<TARGET_FILE:curbside>
  $<TARGET_FILE:taxi_view_check> ${CMAKE_CURRENT_SOURCE_DIR}/taxi_through_menus.script
  ${CMAKE_CURRENT_BINARY_DIR}/taxi-shots)
