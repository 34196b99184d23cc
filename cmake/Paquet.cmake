# The Debian package (scripts/package.sh): what a plain installation under /usr puts in place, with
# its dependencies computed from the shared libraries the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexopc)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL vexopc)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
# The programs are stripped as Debian's dh_strip strips them (cmake/Depouille.cmake), not by
# CPack's plain strip, which leaves the compiler's notes in.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/Depouille.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/ModesPaquet.cmake)
set(CPACK_VEXO_STRIP ${CMAKE_STRIP})
set(CPACK_PACKAGE_CONTACT "${VEXO_MAINTENEUR}")
# The same folders whatever the umask of whoever builds (and the same archive members, by
# ModesPaquet.cmake); CPack takes the dates from SOURCE_DATE_EPOCH (scripts/package.sh sets it)
# and owns every file as root.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "acquisition avec les spectrophotomètres Rivorid")
# The long description under the summary line; CPack indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "VexoPC relie un spectrophotomètre UV/visible Rivorid au PC par une voie
série RS-232 et enregistre, chacun dans sa fenêtre avec un tracé en direct,
un spectre rapide, un spectre paramétrable, une cinétique ou un étalonnage
selon la loi de Beer-Lambert. Les données vont au programme d'analyse
Kurvana, au presse-papiers ou dans un fichier.

Le paquet contient aussi vexo-instrument, un spectrophotomètre virtuel pour
s'exercer, le guide de l'utilisateur ouvert par le bouton « Aide » et les
pages de manuel.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The SVG reader of the tool pictures, a plug-in no program links, comes with the SVG library the
# plot's pictures link: its package is among these.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VEXO_ADRESSE}")
# Data no program links: French texts of the standard buttons, the metric twin of the "Calibri"
# font, the desktop's URL opener for the guide.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-crosextra-carlito, xdg-utils")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/paquet)
include(CPack)
