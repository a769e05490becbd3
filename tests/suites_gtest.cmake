# cmake -D BINARY=... -D OUT=... -D XML_DIR=... [-D ESCUELA_ENTERA=filter]
#       [-D ENTORNO=var=value] -P suites_gtest.cmake
#
# Run after a GoogleTest executable links: writes OUT, the ctest entries of
# that executable, one entry per test suite, named "<executable>:<suite>" (two
# executables may hold suites of one name). Each entry runs its suite's tests
# in one process, which spares the start-up of a process per test (a Qt test
# program under the sanitizers takes about half a CPU second to start and
# stop). The entry names its tests one by one in --gtest_filter, and writes
# GoogleTest's own report to XML_DIR/<entry>.xml, where the summary of
# scripts/test reads each test's time and result. A failing test is named in
# the entry's output by GoogleTest's "[  FAILED  ]" line.
#
# The tests that ESCUELA_ENTERA (a gtest filter) selects go to entries of
# their own, named "<executable>:<suite> (escuela_entera)" and labelled
# escuela_entera.
cmake_minimum_required(VERSION 3.25)

set(kListadoTimeout 60)

# velmarin_lista(filter out_var): "Suite.Test" for each test that the filter
# selects, in the executable's order.
function(velmarin_lista filter out_var)
  execute_process(COMMAND "${BINARY}" --gtest_list_tests "--gtest_filter=${filter}"
    OUTPUT_VARIABLE listado ERROR_VARIABLE errores RESULT_VARIABLE rc
    TIMEOUT ${kListadoTimeout})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${BINARY} --gtest_list_tests failed (${rc}):\n${listado}${errores}")
  endif()
  string(REPLACE ";" "\\;" listado "${listado}")
  string(REPLACE "\n" ";" lineas "${listado}")
  set(nombres "")
  set(suite "")
  foreach(linea IN LISTS lineas)
    # "Suite." or "Suite.  # TypeParam = ...", then "  Test" or "  Test  # GetParam() = ..."
    if(linea MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
    elseif(suite AND linea MATCHES "^  ([^ ]+)")
      list(APPEND nombres "${suite}.${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out_var} "${nombres}" PARENT_SCOPE)
endfunction()

# velmarin_escribe_suites(tests suffix labels): appends to the contents one
# entry per suite of the tests.
function(velmarin_escribe_suites tests sufijo etiquetas)
  set(suites "")
  foreach(test IN LISTS tests)
    string(REGEX REPLACE "\\.[^.]*$" "" suite "${test}")
    list(APPEND suites "${suite}")
    list(APPEND "de_${suite}" "${test}")
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(propiedades "")
  if(etiquetas)
    string(APPEND propiedades " LABELS ${etiquetas}")
  endif()
  if(ENTORNO)
    string(APPEND propiedades " ENVIRONMENT [==[${ENTORNO}]==]")
  endif()
  foreach(suite IN LISTS suites)
    set(entrada "${programa}:${suite}${sufijo}")
    string(REGEX REPLACE "[^A-Za-z0-9_.-]" "_" archivo "${entrada}")
    list(JOIN "de_${suite}" ":" filtro)
    string(APPEND contenido
      "add_test([==[${entrada}]==] [==[${BINARY}]==] [==[--gtest_filter=${filtro}]==]"
      " [==[--gtest_output=xml:${XML_DIR}/${archivo}.xml]==])\n")
    if(propiedades)
      string(APPEND contenido "set_tests_properties([==[${entrada}]==] PROPERTIES${propiedades})\n")
    endif()
  endforeach()
  set(contenido "${contenido}" PARENT_SCOPE)
endfunction()

cmake_path(GET BINARY FILENAME programa)
set(contenido "")
if(ESCUELA_ENTERA)
  velmarin_lista("-${ESCUELA_ENTERA}" resto)
  velmarin_lista("${ESCUELA_ENTERA}" enteras)
  velmarin_escribe_suites("${resto}" "" "")
  velmarin_escribe_suites("${enteras}" " (escuela_entera)" escuela_entera)
else()
  velmarin_lista("*" todas)
  velmarin_escribe_suites("${todas}" "" "")
endif()
file(WRITE "${OUT}" "${contenido}")
