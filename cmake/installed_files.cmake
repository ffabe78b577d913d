# Every file `cmake --install` puts under its prefix, relative to it. The install and .deb
# tests check that an install makes exactly these; uninstall.cmake removes exactly these.
set(LUMBIX_INSTALLED_FILES
    bin/ledlumbix
    lib/ledlumbix/modules/ledlumbix-window.so
    share/applications/org.example.LedLumbix.desktop
    share/bash-completion/completions/ledlumbix
    share/doc/ledlumbix/README.md
    share/doc/ledlumbix/changelog.gz
    share/doc/ledlumbix/copyright
    share/fish/vendor_completions.d/ledlumbix.fish
    share/icons/hicolor/32x32/apps/org.example.LedLumbix.png
    share/icons/hicolor/scalable/apps/org.example.LedLumbix.svg
    share/man/man1/ledlumbix.1.gz
    share/metainfo/org.example.LedLumbix.metainfo.xml
    share/zsh/vendor-completions/_ledlumbix)
