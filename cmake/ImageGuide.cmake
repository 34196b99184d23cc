# Pictures of the program's windows for the guide: runs one offscreen scripted run of the program
# and keeps the pictures it writes.
#   cmake -DPROGRAMME=... -DOPTION=--acquisition-x -DDOSSIER=work-folder -DIMAGE=out.png -P ImageGuide.cmake
# keeps the one picture of a scripted acquisition as IMAGE;
#   cmake -DPROGRAMME=... -DOPTION=--images-guide -DDOSSIER=work-folder -DNOMS=a,b -DDESTINATION=dir ...
# keeps the pictures a.png, b.png of a run that writes several, exactly those, in DESTINATION.
# The run gets a home, a runtime folder and a session bus of its own, so that it neither reads nor
# writes the settings of whoever builds, and never answers that user's session.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${DOSSIER}")
file(MAKE_DIRECTORY "${DOSSIER}/maison/Documents" "${DOSSIER}/run" "${DOSSIER}/acquisition")
file(CHMOD "${DOSSIER}/run" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{HOME} "${DOSSIER}/maison")
set(ENV{XDG_CONFIG_HOME} "${DOSSIER}/maison/.config")
set(ENV{XDG_DATA_HOME} "${DOSSIER}/maison/.local/share")
set(ENV{XDG_STATE_HOME} "${DOSSIER}/maison/.local/state")
set(ENV{XDG_RUNTIME_DIR} "${DOSSIER}/run")
set(ENV{DBUS_SESSION_BUS_ADDRESS} "unix:path=${DOSSIER}/run/pas-de-bus")
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{LANG} fr_FR.UTF-8)
execute_process(COMMAND "${PROGRAMME}" "${OPTION}" "${DOSSIER}/acquisition"
  RESULT_VARIABLE code OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "${PROGRAMME} ${OPTION} a échoué (${code}) :\n${sortie}${erreurs}")
endif()
file(GLOB images RELATIVE "${DOSSIER}/acquisition" "${DOSSIER}/acquisition/*.png")
list(SORT images)
if(DEFINED NOMS)
  string(REPLACE "," ";" attendues "${NOMS}")
  list(TRANSFORM attendues APPEND ".png")
  list(SORT attendues)
  if(NOT images STREQUAL attendues)
    message(FATAL_ERROR "${OPTION} devait écrire ${attendues}, il a écrit ${images}")
  endif()
  foreach(image IN LISTS images)
    file(COPY_FILE "${DOSSIER}/acquisition/${image}" "${DESTINATION}/${image}")
  endforeach()
else()
  list(LENGTH images nombre)
  if(NOT nombre EQUAL 1)
    message(FATAL_ERROR "${OPTION} devait écrire une image, il en a écrit ${nombre} :\n${sortie}")
  endif()
  file(COPY_FILE "${DOSSIER}/acquisition/${images}" "${IMAGE}")
endif()
