# cmake -DSOURCE_DIR=<tree> [-DWIDGETS_DIRS=<Qt include dirs>] -P check_includes.cmake
#
# Fails when a source file includes a header of a folder above its own, or when a file outside
# platform/ui, platform/gfx and forms/ folders includes a Qt Widgets header.
cmake_minimum_required(VERSION 3.25)

# The folders from the bottom up, one level a line; a folder may include its own level and those
# below it. The test helpers stand above everything, and the tests of any folder may use them.
# A folder inside another (report/shell) has a level of its own; a file belongs to the longest
# folder listed that holds it. The report program's shell stands below its tables, and its main
# window (report/program) above them. The Word output writes what the tables computed; the
# spreadsheet and RTF writers (report/shell/files) stand with the tables, whose run calls them.
set(levels
  platform
  framework
  shared_routines
  forest_model,code_tables,data_sources
  report/variants
  report,report/shell,report/sample_phs,notebook,recognised_stands
  report/tables,report/shell/files
  report/shell/word
  report/program
  apps,tools
  test_support)
# Not sources of the programs.
set(ignored build cmake scripts)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(index 0)
set(nested)
foreach(level IN LISTS levels)
  string(REPLACE "," ";" folders "${level}")
  foreach(folder IN LISTS folders)
    set(level_of_${folder} ${index})
    if(folder MATCHES "/")
      list(APPEND nested ${folder})
    endif()
  endforeach()
  math(EXPR index "${index} + 1")
endforeach()

# The listed folder a path belongs to: the longest nested one that holds it, else its first
# component.
function(folder_of path out)
  string(REGEX MATCH "^[^/]+" found "${path}")
  set(best_length 0)
  foreach(folder IN LISTS nested)
    string(LENGTH "${folder}" length)
    string(SUBSTRING "${path}" 0 ${length} start)
    if(start STREQUAL folder AND length GREATER best_length)
      string(LENGTH "${path}" path_length)
      if(path_length GREATER length)
        string(SUBSTRING "${path}" ${length} 1 next)
        if(next STREQUAL "/")
          set(found ${folder})
          set(best_length ${length})
        endif()
      endif()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Headers of the Qt modules built on Qt Widgets, by the names a file can include them under.
set(widget_modules QtWidgets QtPrintSupport QtOpenGLWidgets)
set(widget_headers ${widget_modules})
foreach(dir IN LISTS WIDGETS_DIRS)
  get_filename_component(module "${dir}" NAME)
  if(module IN_LIST widget_modules)
    file(GLOB names LIST_DIRECTORIES false RELATIVE "${dir}" "${dir}/*")
    list(APPEND widget_headers ${names})
  endif()
endforeach()

file(GLOB tops RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(files)
foreach(top IN LISTS tops)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${top}" OR top MATCHES "^\\." OR top IN_LIST ignored)
    continue()
  endif()
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${top}/*.h" "${SOURCE_DIR}/${top}/*.cpp"
       "${SOURCE_DIR}/${top}/*.c")
  if(found AND NOT DEFINED level_of_${top})
    message(SEND_ERROR "The folder ${top}/ holds sources but has no place in the include order")
  endif()
  list(APPEND files ${found})
endforeach()

set(violations 0)
foreach(file IN LISTS files)
  folder_of("${file}" top)
  if(NOT DEFINED level_of_${top})
    continue()
  endif()
  set(own ${level_of_${top}})
  set(test_code FALSE)
  if(file MATCHES "(^|/)(tests|bench|fuzz)/")
    set(test_code TRUE)
  endif()
  set(widgets_allowed FALSE)
  if(file MATCHES "^platform/(ui|gfx)/" OR file MATCHES "(^|/)forms/")
    set(widgets_allowed TRUE)
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header "${CMAKE_MATCH_1}")
      folder_of("${header}" first)
      if(first STREQUAL "test_support" AND test_code)
        continue()
      endif()
      # A header named from the top of the tree; anything else sits beside the file.
      if(header MATCHES "/" AND DEFINED level_of_${first} AND level_of_${first} GREATER own)
        message("${file}: includes \"${header}\" from ${first}/, above ${top}/")
        math(EXPR violations "${violations} + 1")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>" AND NOT widgets_allowed)
      set(header "${CMAKE_MATCH_1}")
      string(REGEX MATCH "^[^/]+" first "${header}")
      string(REGEX REPLACE "^.*/" "" name "${header}")
      if(first IN_LIST widget_modules OR (NOT header MATCHES "/" AND name IN_LIST widget_headers))
        message("${file}: includes the Qt Widgets header <${header}> outside platform/ui, platform/gfx and forms/")
        math(EXPR violations "${violations} + 1")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) against the allowed directions")
endif()
message(STATUS "${count} files include in the allowed directions")
