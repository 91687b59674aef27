#!/bin/sh
# Debian's Chromium for the browser tests, without the omnibox popups it builds as web pages for every window:
# the tests never use the address bar, and those pages took about a quarter of the tests' CPU time. Chromium reads
# only the last --disable-features, so the features Playwright turns off and these go in one.
features=WebUIOmniboxPopup,WebUIOmniboxAimPopup,WebUIOmniboxFullPopup
for arg do
  shift
  case $arg in
    --disable-features=*) features="$features,${arg#--disable-features=}" ;;
    *) set -- "$@" "$arg" ;;
  esac
done
exec /usr/bin/chromium "$@" "--disable-features=$features"
