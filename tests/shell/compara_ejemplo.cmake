# Writes the example school afresh, with its settings file, and compares
# both with the shipped ones.
execute_process(COMMAND ${ESCRIBE} ${SALIDA} RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "escribe_ejemplo failed (${resultado})")
endif()
foreach(extension DAT CFG)
  string(REGEX REPLACE "DAT$" "${extension}" escrito "${SALIDA}")
  string(REGEX REPLACE "DAT$" "${extension}" enviado "${ESPERADO}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${escrito} ${enviado} RESULT_VARIABLE distinto)
  if(NOT distinto EQUAL 0)
    message(FATAL_ERROR "data/EJEMPLO.${extension} is not what escribe_ejemplo writes now: run scripts/ejemplo")
  endif()
endforeach()
