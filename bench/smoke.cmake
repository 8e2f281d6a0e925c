# One benchmark run once on small data, as CTest runs it so that a bench that
# no longer runs is caught; its figures mean nothing. In a fresh folder of its
# own (its SQLite files there), on SQLite, and on the PostgreSQL server that
# KT_TEST_PG names (libpq "host=H port=P user=U") when it is set.
#
#   cmake -DPROGRAMA=FILE -DARGUMENTOS=a|b -DCARPETA=DIR -DPG=no|junto|aparte
#         [-DBASES_PG=db1|db2] [-DANTES=cmd|arg] [-DNECESITA=prog|prog]
#         [-DINICIO=ON] -P smoke.cmake
#
# PG: "no", the bench has no PostgreSQL run; "junto", --pg adds the PostgreSQL
# run to the SQLite one in the same process; "aparte", --pg runs PostgreSQL
# instead, so the bench runs twice. BASES_PG: databases the bench keeps on
# the server and would reuse; dropped first, so that every run makes them
# with today's schema. ANTES: a command run first in the folder. NECESITA:
# programs without which the run is skipped (the test's skip text). INICIO:
# the launch text of the database demo.db in the folder goes last, the folder
# as the program folder.
foreach(v PROGRAMA CARPETA PG)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "smoke.cmake: falta -D${v}")
  endif()
endforeach()
foreach(v ARGUMENTOS BASES_PG ANTES NECESITA)
  string(REPLACE "|" ";" ${v} "${${v}}")
endforeach()

foreach(p ${NECESITA})
  find_program(encontrado_${p} ${p})
  if(NOT encontrado_${p})
    message("prueba omitida: falta ${p}")
    return()
  endif()
endforeach()

file(REMOVE_RECURSE "${CARPETA}")
file(MAKE_DIRECTORY "${CARPETA}")

set(ultimo "")
if(INICIO)
  set(ENV{ZKR_HOME} "${CARPETA}")
  set(ultimo " ; @server=sqlite:${CARPETA}; @dbname=demo; @usuario=ADMIN; @Password=admin;")
endif()

# The command, then the launch text (when there is one) as one argument.
function(correr)
  string(REPLACE ";" " " linea "${ARGN}")
  message(STATUS "${linea} ${ultimo}")
  if(ultimo STREQUAL "")
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${CARPETA}" RESULT_VARIABLE codigo)
  else()
    execute_process(COMMAND ${ARGN} "${ultimo}" WORKING_DIRECTORY "${CARPETA}" RESULT_VARIABLE codigo)
  endif()
  if(NOT codigo STREQUAL "0")
    message(FATAL_ERROR "terminó con ${codigo}: ${linea}")
  endif()
endfunction()

set(pg "")
if(NOT PG STREQUAL "no" AND NOT "$ENV{KT_TEST_PG}" STREQUAL "")
  set(conexion " $ENV{KT_TEST_PG} ")
  foreach(clave host port user)
    string(REGEX MATCH " ${clave}=([^ ]+)" _ "${conexion}")
    set(${clave} "${CMAKE_MATCH_1}")
  endforeach()
  if(host STREQUAL "")
    set(host localhost)
  endif()
  if(port STREQUAL "")
    set(port 5432)
  endif()
  set(pg --pg "${host}:${port}")
  set(psql psql -X -q -h "${host}" -p "${port}" -d postgres)
  if(NOT user STREQUAL "")
    list(APPEND pg --user "${user}")
    list(APPEND psql -U "${user}")
  endif()
  foreach(base ${BASES_PG})
    execute_process(COMMAND ${psql} -c "DROP DATABASE IF EXISTS ${base}" RESULT_VARIABLE codigo)
    if(NOT codigo STREQUAL "0")
      message(FATAL_ERROR "psql: no se pudo borrar ${base}")
    endif()
  endforeach()
endif()

if(ANTES)
  execute_process(COMMAND ${ANTES} WORKING_DIRECTORY "${CARPETA}" RESULT_VARIABLE codigo)
  if(NOT codigo STREQUAL "0")
    message(FATAL_ERROR "terminó con ${codigo}: ${ANTES}")
  endif()
endif()

if(PG STREQUAL "junto")
  correr("${PROGRAMA}" ${ARGUMENTOS} ${pg})
else()
  correr("${PROGRAMA}" ${ARGUMENTOS})
  if(PG STREQUAL "aparte" AND pg)
    correr("${PROGRAMA}" ${ARGUMENTOS} ${pg})
  endif()
endif()
foreach(base ${BASES_PG})
  if(pg)
    execute_process(COMMAND ${psql} -c "DROP DATABASE IF EXISTS ${base}")
  endif()
endforeach()
file(REMOVE_RECURSE "${CARPETA}")
