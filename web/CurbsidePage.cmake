# The browser build's executable: the game compiled to curbside.js and
# curbside.wasm beside our own page, with the assets and the two DejaVu faces
# packed into curbside.data, which the page loads into its file system
# before the game starts. The store's folder, /data, is an IndexedDB mount
# (web/shell.js). Included by app/CMakeLists.txt.
set(page ${CMAKE_BINARY_DIR}/page)
set(fonts /usr/share/fonts/truetype/dejavu)
add_executable(curbside ${CMAKE_SOURCE_DIR}/app/html5_main.cpp)
target_link_libraries(curbside PRIVATE curbside_app_objects curbside_game curbside_engine)
set_target_properties(curbside PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page} SUFFIX .js
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.js")
target_link_options(curbside PRIVATE
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,ccall
  -sENVIRONMENT=web
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/shell.js"
  "SHELL:--exclude-file '*.manifest'"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
# The packed assets change without the code: relink when any of them does.
file(GLOB_RECURSE packed_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET curbside APPEND PROPERTY LINK_DEPENDS ${packed_assets})
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${page}/index.html COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/assets/icons/64x64.png ${page}/icon.png COPYONLY)
