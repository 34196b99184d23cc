# CPack's step before the package is made: strips the programs of the staging folder as Debian's
# dh_strip does (symbols, the compiler's .comment and the .note section; the build-id stays).
file(GLOB_RECURSE fichiers LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(fichier IN LISTS fichiers)
  file(READ "${fichier}" entete LIMIT 4 HEX)
  if(entete STREQUAL "7f454c46" AND NOT IS_SYMLINK "${fichier}")
    execute_process(COMMAND "${CPACK_VEXO_STRIP}" --remove-section=.comment --remove-section=.note
                            "${fichier}" RESULT_VARIABLE code)
    if(NOT code EQUAL 0)
      message(FATAL_ERROR "strip a échoué sur ${fichier}")
    endif()
  endif()
endforeach()
