# Loads a CSV with pxload, prints it with pxdump and compares; checks the error exits too.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/in.csv" "KOD,NAZEV,PLOCHA,DATUM\n2,\"Smrk, ztepilý\",1.5,2024-01-31\n1,Buk lesní,,1.2.2023\n")
execute_process(COMMAND "${PXLOAD}" --key KOD "${WORK}/T.DB" "KOD:I,NAZEV:A40,PLOCHA:N,DATUM:D" "${WORK}/in.csv"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pxload failed: ${err}")
endif()
execute_process(COMMAND "${PXDUMP}" "${WORK}/T.DB" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pxdump failed: ${err}")
endif()
set(expected "KOD:I,NAZEV:A40,PLOCHA:N,DATUM:D\n1,Buk lesní,,2023-02-01\n2,\"Smrk, ztepilý\",1.5,2024-01-31\n")
string(FIND "${out}" "${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "unexpected pxdump output:\n${out}")
endif()
string(FIND "${out}" "code page 1250, sort order \"ANCZECH\", key fields 1, not encrypted" at)
if(at EQUAL -1)
  message(FATAL_ERROR "unexpected header facts:\n${out}")
endif()

# Errors: a duplicate key leaves no table behind; a missing table and a bad definition fail.
file(WRITE "${WORK}/dup.csv" "1,a\n1,b\n")
execute_process(COMMAND "${PXLOAD}" --key K "${WORK}/D.DB" "K:I,N:A4" "${WORK}/dup.csv" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR EXISTS "${WORK}/D.DB")
  message(FATAL_ERROR "duplicate key accepted")
endif()
execute_process(COMMAND "${PXLOAD}" "${WORK}/E.DB" "K:Q" "${WORK}/dup.csv" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "pxload: ")
  message(FATAL_ERROR "bad field type accepted")
endif()
execute_process(COMMAND "${PXDUMP}" "${WORK}/MISSING.DB" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "MISSING.DB")
  message(FATAL_ERROR "missing table not reported")
endif()

# A protected table: made with a password from a file, refused without it or with a wrong one,
# and the password never shows in what the tools print.
file(WRITE "${WORK}/password.txt" "8KQ7T1W\n")
file(WRITE "${WORK}/wrong.txt" "zq\n")
execute_process(COMMAND "${PXLOAD}" --key KOD --password-file "${WORK}/password.txt" "${WORK}/P.DB"
                        "KOD:I,NAZEV:A40,PLOCHA:N,DATUM:D" "${WORK}/in.csv"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pxload of a protected table failed: ${err}")
endif()
file(READ "${WORK}/P.DB" raw HEX)
string(FIND "${raw}" "536d726b" at)  # "Smrk" in the clear
if(NOT at EQUAL -1)
  message(FATAL_ERROR "protected table holds its text in the clear")
endif()
execute_process(COMMAND "${PXDUMP}" --password-file "${WORK}/password.txt" "${WORK}/P.DB"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${out}" "${expected}" at)
if(NOT rc EQUAL 0 OR at EQUAL -1 OR "${out}${err}" MATCHES "8KQ7T1W")
  message(FATAL_ERROR "protected table not dumped with its password:\n${out}${err}")
endif()
foreach(args "" "--password-file;${WORK}/wrong.txt")
  execute_process(COMMAND "${PXDUMP}" ${args} "${WORK}/P.DB" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0 OR NOT err MATCHES "P.DB.*password-protected" OR NOT out MATCHES "key fields 1, encrypted"
     OR "${out}${err}" MATCHES "8KQ7T1W|zq")
    message(FATAL_ERROR "protected table shown without its password (${args}):\n${out}${err}")
  endif()
endforeach()

# The installation's passwords as the settings give them (here the first one set by its
# variable); a third one does not exist.
file(WRITE "${WORK}/custom.txt" "Vlastni-1\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env QUIRA_TABLE_PASSWORD_1=Vlastni-1
                        "${PXLOAD}" --key KOD --installation-password 1 "${WORK}/I.DB"
                        "KOD:I,NAZEV:A40,PLOCHA:N,DATUM:D" "${WORK}/in.csv" RESULT_VARIABLE rc ERROR_VARIABLE err)
execute_process(COMMAND "${PXDUMP}" --password-file "${WORK}/custom.txt" "${WORK}/I.DB"
                RESULT_VARIABLE rc2 OUTPUT_VARIABLE out)
execute_process(COMMAND "${PXDUMP}" --password-file "${WORK}/password.txt" "${WORK}/I.DB" RESULT_VARIABLE rc3)
string(FIND "${out}" "${expected}" at)
if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0 OR at EQUAL -1 OR rc3 EQUAL 0)
  message(FATAL_ERROR "table not protected with the installation's first password: ${err}${out}")
endif()
execute_process(COMMAND "${PXLOAD}" --installation-password 3 "${WORK}/J.DB" "KOD:I" "${WORK}/in.csv"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "takes 1 or 2" OR EXISTS "${WORK}/J.DB")
  message(FATAL_ERROR "a third installation password accepted: ${err}")
endif()

# Secondary indexes are listed with their fields.
if(EXISTS "${SAMPLES}/db/AREACODES.DB")
  execute_process(COMMAND "${PXDUMP}" "${SAMPLES}/db/AREACODES.DB" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}" "# index \"ste\" on State, named\n" at)
  if(NOT rc EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "secondary index not listed:\n${out}${err}")
  endif()
endif()

# A dBASE table of character and numeric fields; a bad row writes nothing.
file(WRITE "${WORK}/blk.csv" "ODDELENI,DILEC,POROST,SKUPINA\n12,a,a,1/2\n7,,b,\"Lesík, Ořech\"\n")
execute_process(COMMAND "${PXLOAD}" "${WORK}/P0110.DBF" "ODDELENI:N4,DILEC:C5,POROST:C5,SKUPINA:C30" "${WORK}/blk.csv"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "2 records written")
  message(FATAL_ERROR "pxload of a dBASE table failed: ${out}${err}")
endif()
file(READ "${WORK}/P0110.DBF" raw HEX)
# Version 3, two records, header 32+4*32+1 = 161, record 1+4+5+5+30 = 45, code page 1250;
# the second record's text in code page 1250 (í = ed, ř = f8).
string(SUBSTRING "${raw}" 0 24 head)
string(SUBSTRING "${raw}" 58 2 language)
string(FIND "${raw}" "20202037202020202062202020204c6573ed6b2c204ff8656368" at)
if(NOT head MATCHES "^03......02000000a1002d00$" OR NOT language STREQUAL "c8" OR at EQUAL -1)
  message(FATAL_ERROR "unexpected dBASE bytes: ${raw}")
endif()
file(WRITE "${WORK}/wide.csv" "12345,a\n")
foreach(bad "ODDELENI:N4,DILEC:C5" "ODDELENI:D,DILEC:C5" "ODDELENI:N4.3,DILEC:C5")
  execute_process(COMMAND "${PXLOAD}" "${WORK}/BAD.DBF" "${bad}" "${WORK}/wide.csv" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0 OR NOT err MATCHES "pxload: " OR EXISTS "${WORK}/BAD.DBF")
    message(FATAL_ERROR "bad dBASE table accepted (${bad}): ${err}")
  endif()
endforeach()
