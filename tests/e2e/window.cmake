add_picture_checker(loading_screen_check)
add_window_test(window_loading_screen
  ${CMAKE_CURRENT_SOURCE_DIR}/window_smoke.sh $<TARGET_FILE:curbside>
  $<TARGET_FILE:loading_screen_check> ${CMAKE_CURRENT_BINARY_DIR}/loading_screen.png)

# Level 1 reached through the menus draws what the direct start draws.
add_picture_checker(picture_compare)
add_window_test(window_level_through_menus
  ${CMAKE_CURRENT_SOURCE_DIR}/window_through_menus.sh $<TARGET_FILE:curbside>
  $<TARGET_FILE:picture_compare> ${CMAKE_CURRENT_SOURCE_DIR}/level_through_menus.script
  ${CMAKE_CURRENT_BINARY_DIR}/through-menus-shots)

add_window_test(window_place_kept ${CMAKE_CURRENT_SOURCE_DIR}/window_place.sh $<TARGET_FILE:curbside>)
