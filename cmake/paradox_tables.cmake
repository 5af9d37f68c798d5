# cmake -DPXLOAD=<pxload> -DSOURCE=<folder> -DDEST=<folder> -P paradox_tables.cmake
#
# Makes the Paradox (and dBASE, .DBF) tables listed in SOURCE/tables.txt (lines
# "folder/FILE.DB [KEY,FIELDS] [cpNNN] [protected=1|2]") under DEST, each from
# SOURCE/folder/<name>.csv whose first line is its field definitions in pxload notation; in Czech
# order, code page 1250 unless the line names another. "protected=N" protects the table with the
# installation's Nth table password, as real installations are. Every other file of SOURCE but
# tables.txt and the CSVs (settings files) is copied beside them. DEST is made anew, so it holds
# only these.
file(STRINGS "${SOURCE}/tables.txt" lines)
file(REMOVE_RECURSE "${DEST}")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  string(REPLACE " " ";" parts "${line}")
  list(POP_FRONT parts table)
  get_filename_component(folder "${table}" DIRECTORY)
  get_filename_component(name "${table}" NAME_WLE)
  set(csv "${SOURCE}/${folder}/${name}.csv")
  file(STRINGS "${csv}" definitions LIMIT_COUNT 1)
  set(key)
  set(protect)
  set(codepage 1250)
  foreach(option IN LISTS parts)
    if(option MATCHES "^cp([0-9]+)$")
      set(codepage ${CMAKE_MATCH_1})
    elseif(option MATCHES "^protected=([12])$")
      set(protect --installation-password ${CMAKE_MATCH_1})
    elseif(option MATCHES "^protected=")
      message(FATAL_ERROR "${table}: protected= takes 1 or 2")
    else()
      set(key --key "${option}")
    endif()
  endforeach()
  # The engine's Czech order of another code page is its default there; a dBASE table takes no
  # sort order.
  set(sort)
  if(codepage EQUAL 1250 AND NOT table MATCHES "\\.[Dd][Bb][Ff]$")
    set(sort --sort ANCZECH)
  endif()
  file(MAKE_DIRECTORY "${DEST}/${folder}")
  execute_process(COMMAND "${PXLOAD}" --codepage ${codepage} ${sort} ${key} ${protect} "${DEST}/${table}" "${definitions}" "${csv}"
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pxload failed for ${table}: ${err}")
  endif()
endforeach()
file(GLOB_RECURSE others RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(other IN LISTS others)
  if(NOT other STREQUAL "tables.txt" AND NOT other MATCHES "\\.csv$")
    get_filename_component(folder "${other}" DIRECTORY)
    file(COPY "${SOURCE}/${other}" DESTINATION "${DEST}/${folder}")
  endif()
endforeach()
