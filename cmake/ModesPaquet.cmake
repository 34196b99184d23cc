# CPack's step once the package is made: its members (debian-binary, control.tar.gz, data.tar.gz)
# get the mode dpkg-deb gives them, 0644. CPack writes each member's mode as the file it packed had
# it, which the umask of whoever builds decides; the members' contents already have fixed modes.
# The package is an ar archive: an 8-byte signature, then for each member a 60-byte header (its
# mode in octal at bytes 40 to 47, its size at bytes 48 to 57) and its bytes, padded to an even
# length.
cmake_minimum_required(VERSION 3.25)
foreach(paquet IN LISTS CPACK_PACKAGE_FILES)
  set(mode "${paquet}.mode")
  file(WRITE "${mode}" "100644  ")
  file(SIZE "${paquet}" taille)
  set(position 8)
  while(position LESS taille)
    file(READ "${paquet}" entete OFFSET ${position} LIMIT 60)
    string(SUBSTRING "${entete}" 58 2 fin)
    string(SUBSTRING "${entete}" 48 10 longueur)
    string(STRIP "${longueur}" longueur)
    if(NOT fin STREQUAL "`\n" OR NOT longueur MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${paquet} : en-tête de membre illisible à l'octet ${position}")
    endif()
    math(EXPR champ "${position} + 40")
    execute_process(COMMAND dd "of=${paquet}" bs=1 seek=${champ} conv=notrunc status=none
                    INPUT_FILE "${mode}" RESULT_VARIABLE code)
    if(NOT code EQUAL 0)
      message(FATAL_ERROR "${paquet} : le mode d'un membre n'a pas pu être écrit")
    endif()
    math(EXPR position "${position} + 60 + ${longueur} + ${longueur} % 2")
  endwhile()
  file(REMOVE "${mode}")
endforeach()
