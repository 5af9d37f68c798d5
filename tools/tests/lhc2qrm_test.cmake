# lhc2qrm's failures: a clear message, a non-zero exit and no output file.
file(REMOVE_RECURSE "${WORK}")
# A programs' directory of the test's own, with the volume-table lists the start-up reads.
file(WRITE "${WORK}/prog/ObjULT/ULT_Dreviny.txt" "")
file(WRITE "${WORK}/prog/ObjULT/HT_VV.txt" "")
file(MAKE_DIRECTORY "${WORK}/empty" "${WORK}/noetaz")
# Newer taxation tables without ETAZ.DB.
file(WRITE "${WORK}/lhc.csv" "512301,2021\n")
file(WRITE "${WORK}/ost.csv" "1\n")
foreach(table "LHC.DB;LHC_KOD:A6,LHC_PN_PRO:A10;lhc.csv" "OST_POZ.DB;ID:I;ost.csv")
  list(GET table 0 name)
  list(GET table 1 fields)
  list(GET table 2 csv)
  execute_process(COMMAND "${PXLOAD}" "${WORK}/noetaz/${name}" "${fields}" "${WORK}/${csv}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pxload failed: ${err}")
  endif()
endforeach()

foreach(case "missing;no directory .*/missing" "empty;no forest unit data recognised in .*/empty"
             "noetaz;ETAZ.DB")
  list(GET case 0 dir)
  list(GET case 1 expected)
  execute_process(COMMAND "${LHC2QRM}" --program-dir "${WORK}/prog" "${WORK}/${dir}" "${WORK}/${dir}.qrm"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0 OR NOT err MATCHES "lhc2qrm: [^\n]*${expected}" OR EXISTS "${WORK}/${dir}.qrm"
     OR EXISTS "${WORK}/${dir}.qrm.part")
    message(FATAL_ERROR "${dir}: exit ${rc}\n${out}${err}")
  endif()
endforeach()
# Relative paths stay those of the caller's directory, though loading moves the current one.
execute_process(COMMAND "${LHC2QRM}" --program-dir prog noetaz noetaz.qrm WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "lhc2qrm: [^\n]*/noetaz/ETAZ.DB" OR EXISTS "${WORK}/noetaz.qrm")
  message(FATAL_ERROR "relative paths: exit ${rc}\n${err}")
endif()
if(EXISTS "${WORK}/noetaz/ETAZ.DB")
  message(FATAL_ERROR "the load created ETAZ.DB")
endif()

# Wrong usage.
execute_process(COMMAND "${LHC2QRM}" "${WORK}/empty" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "usage: lhc2qrm")
  message(FATAL_ERROR "usage not reported: ${rc} ${err}")
endif()
