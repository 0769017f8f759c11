#!/usr/bin/env bash
# The Debian package: cpack builds it from the build folder; it holds both programs, the desktop
# entry, icons, manual pages and the library with its development files, and its dependencies
# come from dpkg-shlibdeps. Prints the package's fields and contents.
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" > cpack.log 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/orvanetest_*.deb)
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends Suggests
dpkg-deb --contents "$deb" | awk '{print $6, $7, $8}'

failed=0
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for path in ./usr/bin/orvanetest ./usr/bin/orvanetest-render \
            ./usr/share/applications/orvanetest.desktop \
            ./usr/share/icons/hicolor/48x48/apps/orvanetest.png ./usr/share/icons/hicolor/scalable/apps/orvanetest.svg \
            ./usr/share/man/man1/orvanetest.1.gz ./usr/share/man/man1/orvanetest-render.1.gz \
            ./usr/include/OrvaneMarkup/markup_label.h ./usr/include/OrvaneMarkup/markup_painter.h \
            ./usr/include/OrvaneMarkup/orvane_markup_global.h; do
    grep -qxF "$path" <<< "$contents" || { echo "missing: $path"; failed=1; }
done
for pattern in '/libOrvaneMarkup\.so\.0\.1\.0$' '/libOrvaneMarkup\.so$' '/cmake/OrvaneMarkup/OrvaneMarkupConfig\.cmake$' \
               '/pkgconfig/OrvaneMarkup\.pc$'; do
    grep -qE "$pattern" <<< "$contents" || { echo "missing: $pattern"; failed=1; }
done
# Nothing of the build or the tests: only what a user runs or builds on.
unwanted='/(tests|bench|fuzz)(/|$)|_tests?$|\.a$'
if grep -qE "$unwanted" <<< "$contents"; then
    echo "unexpected files:"; grep -E "$unwanted" <<< "$contents"; failed=1
fi
depends=$(dpkg-deb --field "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    grep -q "$lib" <<< "$depends" || { echo "Depends lacks $lib (from dpkg-shlibdeps): $depends"; failed=1; }
done
# The binaries are stripped, and the library's dynamic symbols are only its public calls.
dpkg-deb --extract "$deb" "$work/root"
if file "$work/root/usr/bin/orvanetest" | grep -q 'not stripped'; then echo "orvanetest is not stripped"; failed=1; fi
exported=$(nm -DC --defined-only "$(find "$work/root" -name 'libOrvaneMarkup.so.0.1.0')" | grep -vE ' (MarkupLabel|drawMarkup|measureMarkup)|typeinfo|vtable| (_init|_fini|__bss_start|_edata|_end)$' || true)
[ -z "$exported" ] || { echo "the library exports more than its public calls:"; echo "$exported" | head; failed=1; }
exit "$failed"
