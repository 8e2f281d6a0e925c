# Lists a test program's GoogleTest cases when CTest starts (run by the
# include file kt_test writes) and registers one CTest test per group: the
# cases of one suite, and of one engine when the suite runs on both
# ("test_pricelists:Motores/Carga.*/Postgres"). A process per group, not per
# case: each process starts Qt, loads the libraries and makes its PostgreSQL
# database, which took most of the suite's time when every case paid for it.
# Every case still starts as a fresh program (tests/support/test_main.cpp),
# and a failing case is named in the group's output ("[  FAILED  ] Suite.Case").
#
# Called with: PROGRAMA (the test program), LISTA (the CTest file written),
# TIEMPO (seconds the listing may take).

function(kt_descubrir_grupos)
  cmake_parse_arguments(A "" "PROGRAMA;LISTA;TIEMPO" "" ${ARGN})
  execute_process(COMMAND "${A_PROGRAMA}" --gtest_list_tests
                  TIMEOUT ${A_TIEMPO} OUTPUT_VARIABLE salida ERROR_VARIABLE errores RESULT_VARIABLE resultado)
  if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "No se pudieron listar las pruebas de ${A_PROGRAMA} (${resultado}):\n${salida}\n${errores}")
  endif()
  # A suite line ends in "." (then maybe "  # TypeParam = ..."); a case line
  # starts with two blanks (then maybe "  # GetParam() = ...").
  string(REPLACE ";" "\\;" salida "${salida}")
  string(REPLACE "\n" ";" lineas "${salida}")
  set(suite "")
  set(grupos "")
  foreach(linea IN LISTS lineas)
    string(REGEX REPLACE " +#.*$" "" linea "${linea}")
    if(linea MATCHES "^  ([^ ]+)$")
      set(caso "${CMAKE_MATCH_1}")
      if(caso MATCHES "/(Sqlite|Postgres)$")
        set(filtro "${suite}.*/${CMAKE_MATCH_1}")
      else()
        set(filtro "${suite}.*")
      endif()
      list(FIND grupos "${filtro}" ya)
      if(ya EQUAL -1)
        list(APPEND grupos "${filtro}")
      endif()
    elseif(linea MATCHES "^([^ ]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(texto "")
  get_filename_component(programa "${A_PROGRAMA}" NAME)
  foreach(filtro IN LISTS grupos)
    set(nombre "${programa}:${filtro}")
    string(APPEND texto "add_test([==[${nombre}]==] [==[${A_PROGRAMA}]==] [==[--gtest_filter=${filtro}]==])\n"
                        "set_tests_properties([==[${nombre}]==] PROPERTIES\n"
                        "  ENVIRONMENT QT_QPA_PLATFORM=offscreen\n"
                        "  SKIP_REGULAR_EXPRESSION [==[kt: todas las pruebas omitidas]==])\n")
  endforeach()
  file(WRITE "${A_LISTA}" "${texto}")
endfunction()
