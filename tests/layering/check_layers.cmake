# Fails when a source file includes a header of a layer that its own layer
# does not link, reading only the sources and the declared order.
#   cmake -DRULES=layer-rules.txt -DSOURCE_DIR=... -P check_layers.cmake
# RULES has one line per layer, "NAME;FOLDERS;folder...;SEES;layer..."
# (written by curbside_write_layer_rules). A file belongs to the layer whose
# folder is the longest prefix of its own; so does an included header.
cmake_minimum_required(VERSION 3.25)

set(roots engine game app platform tools tests)

file(STRINGS ${RULES} rules)
set(all_folders)
foreach(rule IN LISTS rules)
  list(POP_FRONT rule name)
  list(FIND rule SEES sees_at)
  list(SUBLIST rule 1 ${sees_at} folders)
  math(EXPR after "${sees_at} + 1")
  list(SUBLIST rule ${after} -1 sees)
  set(SEES_${name} ${sees})
  foreach(folder IN LISTS folders)
    set(LAYER_OF_${folder} ${name})
    list(APPEND all_folders ${folder})
  endforeach()
endforeach()

# The layer of a folder: the declared folder that is its longest prefix.
function(layer_of folder out)
  set(found "")
  set(best 0)
  foreach(candidate IN LISTS all_folders)
    string(LENGTH "${candidate}" length)
    string(FIND "${folder}/" "${candidate}/" at)
    if(at EQUAL 0 AND length GREATER best)
      set(found ${LAYER_OF_${candidate}})
      set(best ${length})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(violations)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp ${SOURCE_DIR}/game/*.h
  ${SOURCE_DIR}/game/*.cpp ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp
  ${SOURCE_DIR}/platform/*.h)
foreach(source IN LISTS sources)
  get_filename_component(folder ${source} DIRECTORY)
  layer_of(${folder} layer)
  if(NOT layer)
    list(APPEND violations "${source} is in no layer (declare its folder in a CMakeLists.txt)")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" root "${header}")
    if(NOT root IN_LIST roots)
      continue()
    endif()
    get_filename_component(header_folder ${header} DIRECTORY)
    layer_of(${header_folder} target)
    if(NOT target)
      list(APPEND violations "${source} (${layer}) includes ${header}, which is in no layer")
    elseif(NOT target IN_LIST SEES_${layer})
      list(APPEND violations
        "${source} (${layer}) includes ${header} of ${target}, which ${layer} does not link")
    endif()
  endforeach()
endforeach()

list(LENGTH sources checked)
if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "includes against the layers' order:\n  ${text}")
endif()
message(STATUS "${checked} files keep to the layers' order")
