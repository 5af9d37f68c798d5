# layoutmap on a small source: each way of taking a column, and the failures that keep a value
# from being lost (a text too long, a missing column, a parent that is not there, two children).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/src/T")
file(WRITE "${WORK}/src/T/PARENT.csv" "ID:N,VAZBA:N,NAME:A10\n1,100,horní\n2,200,\"dolní, dlouhá\"\n")
file(WRITE "${WORK}/src/T/CHILD.csv" "ID:N,VAZBA:N,KOD:A3,POZN:A40\n11,1,\"SM \",\"řádek, s čárkou\"\n12,2,\"BK \",\n")
file(WRITE "${WORK}/src/T/NOTE.csv" "VAZBA:N,STATUS:A4\n11,7\n")

function(run_map name map)
  file(WRITE "${WORK}/${name}.txt" "${map}")
  execute_process(COMMAND "${LAYOUTMAP}" "${WORK}/${name}.txt" "${WORK}/src" "${WORK}/${name}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(rc ${rc} PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run_map(good [=[
# the child rows with what their parents and children hold
OUT/CHILD.DB KOD protected=2 <- T/CHILD
  UNIT:N <- VAZBA > T/PARENT.VAZBA
  PARENT_NAME:A20 <- VAZBA > T/PARENT.NAME
  KOD:A3 <- trim KOD
  STATUS:N <- ID < T/NOTE.VAZBA.STATUS
  POZN:A40 <- POZN
  PUVOD:A20 <- "0"
OUT/EMPTY.DB
  HESLO:A20
]=])
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "layoutmap failed: ${err}")
endif()
file(READ "${WORK}/good/OUT/CHILD.csv" child)
set(expected "UNIT:N,PARENT_NAME:A20,KOD:A3,STATUS:N,POZN:A40,PUVOD:A20\n100,horní,SM,7,\"řádek, s čárkou\",0\n200,\"dolní, dlouhá\",BK,,,0\n")
if(NOT child STREQUAL expected)
  message(FATAL_ERROR "CHILD.csv:\n${child}")
endif()
file(READ "${WORK}/good/OUT/EMPTY.csv" empty)
file(READ "${WORK}/good/tables.txt" tables)
if(NOT empty STREQUAL "HESLO:A20\n" OR NOT tables STREQUAL "OUT/CHILD.DB KOD protected=2\nOUT/EMPTY.DB\n")
  message(FATAL_ERROR "EMPTY.csv or tables.txt:\n${empty}${tables}")
endif()

foreach(case
    "long|OUT/P.DB <- T/PARENT\n  NAME:A5 <- NAME\n|does not fit NAME:A5"
    "column|OUT/P.DB <- T/PARENT\n  NAME:A10 <- NAZEV\n|T/PARENT has no column NAZEV"
    "parent|OUT/C.DB <- T/CHILD\n  X:N <- ID > T/PARENT.VAZBA\n|T/PARENT has no row of ID 11"
    "unsourced|OUT/P.DB <- T/PARENT\n  NAME:A10\n|has no source")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 map)
  list(GET parts 2 message)
  run_map(${name} "${map}")
  if(rc EQUAL 0 OR NOT err MATCHES "layoutmap: [^\n]*${message}")
    message(FATAL_ERROR "${name}: exit ${rc}, ${err}")
  endif()
endforeach()

# Two child rows for one value.
file(APPEND "${WORK}/src/T/NOTE.csv" "11,8\n")
run_map(twice "OUT/C.DB <- T/CHILD\n  STATUS:N <- ID < T/NOTE.VAZBA.STATUS\n")
if(rc EQUAL 0 OR NOT err MATCHES "more than one row of VAZBA 11")
  message(FATAL_ERROR "two children: exit ${rc}, ${err}")
endif()
