# lhc2qrm on a built sample unit (SAMPLE/ZDROJ): the counts of its shape, the head in the file, identical
# bytes from a second run, and the sample's files left as they were.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(checksums out)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SAMPLE}" "${SAMPLE}/*")
  list(SORT files)
  set(sums "")
  foreach(f IN LISTS files)
    file(SHA256 "${SAMPLE}/${f}" h)
    string(APPEND sums "${f} ${h}\n")
  endforeach()
  set(${out} "${sums}" PARENT_SCOPE)
endfunction()

checksums(before)
foreach(run a b)
  execute_process(COMMAND "${LHC2QRM}" "${SAMPLE}/ZDROJ" "${WORK}/${run}.qrm"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run}: exit ${rc}\n${out_${run}}${err}")
  endif()
  # Every element is of a registered class: the writer warns of nothing.
  if(NOT err STREQUAL "")
    message(FATAL_ERROR "run ${run} warned:\n${err}")
  endif()
endforeach()
checksums(after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the load changed the sample's files")
endif()

set(expected "compartments 5\nsub-compartments 14\nstands 60\nstand groups 75\nstoreys 100\nspecies 220\n"
             "damage rows 12\nunstocked land 6\nother land 4\nother areas 2\n")
string(CONCAT expected ${expected})
if(NOT out_a STREQUAL expected)
  message(FATAL_ERROR "counts:\n${out_a}")
endif()
file(SHA256 "${WORK}/a.qrm" ha)
file(SHA256 "${WORK}/b.qrm" hb)
if(NOT ha STREQUAL hb)
  message(FATAL_ERROR "a second run wrote other bytes")
endif()

execute_process(COMMAND "${QRMDUMP}" "${WORK}/a.qrm" RESULT_VARIABLE rc OUTPUT_VARIABLE dump ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT dump MATCHES ".LHC_KOD = 512301" OR NOT dump MATCHES "Ukázkový lesní celek Ořechová")
  message(FATAL_ERROR "qrmdump: exit ${rc}\n${err}")
endif()
# -DORIGIN: the origin of the data the head must name.
if(DEFINED ORIGIN AND NOT dump MATCHES "\\.PUVOD_DAT = \"${ORIGIN}\"")
  message(FATAL_ERROR "the head does not name the origin ${ORIGIN}")
endif()
# Read back, every class is known by its name (an unknown one reads as "<name> ?" with a
# warning) and the levels are the programs' own classes.
if(dump MATCHES "Unknown class|lost property|T[A-Za-z_0-9]+ \\?")
  message(FATAL_ERROR "qrmdump reads classes it does not know:\n${CMAKE_MATCH_0}")
endif()
foreach(cls TLHCMoje TOddeleniMoje TDilecMoje TPorostMoje TPorostniSkupinaMoje TEtaz TDrevina)
  if(NOT dump MATCHES "\n *${cls} ")
    message(FATAL_ERROR "qrmdump shows no ${cls}")
  endif()
endforeach()
