# The include check on a small tree of its own: four libraries, one with a
# subfolder, a widget library of the lowest folder declared last, and an
# engine with an internal header. With four faulty includes it must fail and
# name each; with them put right it must pass.
# Run by CTest: cmake -DCHECK=<CheckIncludes.cmake> -DWORK=<scratch folder> -P CheckIncludesFixture.cmake
cmake_minimum_required(VERSION 3.21)

set(root "${WORK}/arbol")
file(REMOVE_RECURSE "${root}")

function(archivo path)
  list(JOIN ARGN "\n" texto)
  file(WRITE "${root}/${path}" "#pragma once\n${texto}\n")
endfunction()

function(manifiesto out)
  set(t "set(KT_ROOT \"${root}\")\nset(KT_LIBRARIES \"kt_eng;kt_low;kt_bar;kt_high;kt_low_widgets\")\nset(KT_TESTS \"\")\n")
  foreach(lib eng low bar high)
    string(APPEND t "set(KT_DIR_kt_${lib} \"${root}/src/${lib}\")\nset(KT_SOURCES_kt_${lib} \"\")\n")
  endforeach()
  string(APPEND t "set(KT_DIR_kt_low_widgets \"${root}/src/low/widgets\")\nset(KT_SOURCES_kt_low_widgets \"\")\n")
  string(APPEND t
    "set(KT_PUBLIC_kt_low_widgets \"\")\nset(KT_PRIVATE_kt_low_widgets \"kt_low\")\n"
    "set(KT_PUBLIC_kt_eng \"\")\nset(KT_PRIVATE_kt_eng \"\")\n"
    "set(KT_PUBLIC_kt_low \"kt_eng\")\nset(KT_PRIVATE_kt_low \"\")\n"
    "set(KT_PUBLIC_kt_bar \"\")\nset(KT_PRIVATE_kt_bar \"\")\n"
    "set(KT_PUBLIC_kt_high \"kt_low\")\nset(KT_PRIVATE_kt_high \"kt_eng;kt_bar\")\n"
    "set(KT_INTERNAL_HEADERS \"src/eng/Int*.h\")\nset(KT_INTERNAL_USERS \"src/eng\")\n"
    "set(KT_FORBIDDEN_INCLUDES \"src/high/sub|src/bar\")\n")
  file(WRITE "${out}" "${t}")
endfunction()

function(correr manifest rc_out salida_out)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DMANIFEST=${manifest} -P "${CHECK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
  set(${rc_out} ${rc} PARENT_SCOPE)
  set(${salida_out} "${o}${e}" PARENT_SCOPE)
endfunction()

# The engine: a public header, an internal one its own files use.
archivo(src/eng/Publico.h "struct Publico {};")
archivo(src/eng/Interno.h "struct Interno {};")
archivo(src/eng/Motor.cpp "#include \"Interno.h\"" "#include \"Publico.h\"")
archivo(src/low/Bajo.h "#include \"eng/Publico.h\"")
archivo(src/bar/Barra.h "struct Barra {};")
archivo(src/high/sub/Alto.h "#include \"low/Bajo.h\"")
archivo(src/high/Alto.cpp "#include \"sub/Alto.h\"")

# The faults: a lower library reaching into a subfolder of a higher one, a
# window using the engine's internal header, a subfolder reaching a folder it
# must not, and a widget library reaching a folder above its own (its library
# is below it, its folder is not: the two folders would use each other).
archivo(src/low/Bajo.cpp "#include \"Bajo.h\"" "#include \"high/sub/Alto.h\"")
archivo(src/high/Ventana.cpp "#include \"eng/Publico.h\"" "#include \"eng/Interno.h\"")
archivo(src/high/sub/Regla.cpp "#include \"bar/Barra.h\"")
archivo(src/low/widgets/Vista.cpp "#include \"low/Bajo.h\"" "#include \"bar/Barra.h\"")
manifiesto("${WORK}/con_faltas.cmake")
correr("${WORK}/con_faltas.cmake" rc salida)
if(rc EQUAL 0)
  message(FATAL_ERROR "The check passed a tree with faulty includes:\n${salida}")
endif()
foreach(esperado
    "src/low/Bajo.cpp includes \"high/sub/Alto.h\": kt_high is above kt_low"
    "src/high/Ventana.cpp includes \"eng/Interno.h\", an internal header of the engine: only src/eng may"
    "src/high/sub/Regla.cpp includes \"bar/Barra.h\": src/high/sub never includes src/bar"
    "src/low/widgets/Vista.cpp includes \"bar/Barra.h\": the folder bar is above low")
  string(FIND "${salida}" "${esperado}" en)
  if(en EQUAL -1)
    message(FATAL_ERROR "The check did not say: ${esperado}\nIt said:\n${salida}")
  endif()
endforeach()
string(REGEX MATCHALL "\n    src/" lineas "${salida}")
list(LENGTH lineas n)
if(NOT n EQUAL 4)
  message(FATAL_ERROR "Expected four faults, the check gave ${n}:\n${salida}")
endif()

# Put right: the same tree passes (the command bar reached from the library's own folder).
archivo(src/low/Bajo.cpp "#include \"Bajo.h\"")
archivo(src/high/Ventana.cpp "#include \"eng/Publico.h\"" "#include \"bar/Barra.h\"")
archivo(src/high/sub/Regla.cpp "#include \"Alto.h\"")
archivo(src/low/widgets/Vista.cpp "#include \"low/Bajo.h\"")
correr("${WORK}/con_faltas.cmake" rc salida)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The check failed a sound tree:\n${salida}")
endif()
message(STATUS "The include check finds the faults of its fixture and passes it put right")
