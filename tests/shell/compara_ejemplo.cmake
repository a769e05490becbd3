# Writes the example school afresh and compares it with the shipped one.
execute_process(COMMAND ${ESCRIBE} ${SALIDA} RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "escribe_ejemplo failed (${resultado})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SALIDA} ${ESPERADO} RESULT_VARIABLE distinto)
if(NOT distinto EQUAL 0)
  message(FATAL_ERROR "data/EJEMPLO.DAT is not what escribe_ejemplo writes now: run scripts/ejemplo")
endif()
