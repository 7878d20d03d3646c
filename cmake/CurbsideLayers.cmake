# The layers of the code, built as CMake targets. Each layer is an OBJECT
# library of the .cpp files directly in its folders (so that every
# component's self-registration survives linking) and sees, as include path,
# only a view of its own folders and of the layers it links. An include that
# crosses the declared order does not compile, and the `layering` test names
# it from the sources alone.
#
#   curbside_layer(NAME [INTERFACE] FOLDERS folder... [DEPENDS layer...] [LIBS library...]
#                  [EXCLUDE file...])
#
# NAME's folders are paths from the source root (engine/physics). DEPENDS
# names lower layers; LIBS third-party libraries; EXCLUDE sources of the
# folders that are not part of the layer (an executable's main.cpp); the
# other platform's sources (cmake/CurbsidePlatforms.cmake) are never part. An
# INTERFACE layer has headers only. Layers must be declared
# after the layers they depend on.

set(CURBSIDE_VIEWS ${CMAKE_BINARY_DIR}/include-views)
set_property(GLOBAL PROPERTY CURBSIDE_LAYERS "")

# Makes DIR/folder a link to the source folder, so that "folder/x.h" is the
# only spelling that resolves through DIR.
function(curbside_view_of dir folder)
  get_filename_component(parent ${dir}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${dir}/${folder} SYMBOLIC)
endfunction()

function(curbside_layer name)
  cmake_parse_arguments(LAYER "INTERFACE" "" "FOLDERS;DEPENDS;LIBS;EXCLUDE" ${ARGN})
  set(view ${CURBSIDE_VIEWS}/${name})
  file(REMOVE_RECURSE ${view})
  foreach(folder IN LISTS LAYER_FOLDERS)
    curbside_view_of(${view} ${folder})
  endforeach()
  if(LAYER_INTERFACE)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${view})
    target_link_libraries(${name} INTERFACE ${LAYER_DEPENDS} ${LAYER_LIBS})
  else()
    set(sources)
    foreach(folder IN LISTS LAYER_FOLDERS)
      file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
      list(APPEND sources ${folder_sources})
    endforeach()
    foreach(excluded IN LISTS LAYER_EXCLUDE CURBSIDE_OTHER_PLATFORM_SOURCES)
      list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${excluded})
    endforeach()
    add_library(${name} OBJECT ${sources})
    target_include_directories(${name} PUBLIC ${view})
    target_link_libraries(${name} PUBLIC ${LAYER_DEPENDS} ${LAYER_LIBS})
  endif()
  set_target_properties(${name} PROPERTIES CURBSIDE_FOLDERS "${LAYER_FOLDERS}"
                                           CURBSIDE_DEPENDS "${LAYER_DEPENDS}")
  set_property(GLOBAL APPEND PROPERTY CURBSIDE_LAYERS ${name})
endfunction()

# The layers a layer may include from: itself and, transitively, the layers
# it depends on.
function(curbside_visible_layers name out)
  set(visible ${name})
  get_target_property(depends ${name} CURBSIDE_DEPENDS)
  foreach(dependency IN LISTS depends)
    curbside_visible_layers(${dependency} below)
    list(APPEND visible ${below})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set(${out} ${visible} PARENT_SCOPE)
endfunction()

# An INTERFACE target that links the objects of every listed layer, so that
# an executable or a test gets them all by naming one target (object files do
# not travel along ordinary links).
function(curbside_bundle name)
  add_library(${name} INTERFACE)
  foreach(layer IN LISTS ARGN)
    target_link_libraries(${name} INTERFACE ${layer} $<TARGET_OBJECTS:${layer}>)
  endforeach()
endfunction()

# Writes the declared order for the layering test, one line per layer:
# "NAME;FOLDERS;folder...;SEES;layer...".
function(curbside_write_layer_rules file)
  get_property(layers GLOBAL PROPERTY CURBSIDE_LAYERS)
  set(text "")
  foreach(layer IN LISTS layers)
    get_target_property(folders ${layer} CURBSIDE_FOLDERS)
    curbside_visible_layers(${layer} visible)
    string(APPEND text "${layer};FOLDERS;${folders};SEES;${visible}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
