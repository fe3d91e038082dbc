#!/usr/bin/env python3
"""Lists the page's texts for Qt's lupdate as QT_TR_NOOP() lines of
web/pagetexts.js: each text node, title, place-holder and label of
index.html (lupdate reads no HTML), and each qsTr() of the page's scripts
(lupdate's JavaScript reader stops at what it does not know, such as async
functions). Run by translations/update.sh.
Usage: pagetexts.py index.html SCRIPT.js..."""
import ast
import html.parser
import json
import re
import sys

# qsTr('...') or qsTr("..."): one string literal, its escapes as JavaScript's.
QSTR = re.compile(r"""qsTr\(('(?:[^'\\]|\\.)*'|"(?:[^"\\]|\\.)*")\)""")


class Texts(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.texts = []
        self.skip = 0

    def add(self, text):
        text = ' '.join(text.split())
        if text and any(c.isalpha() for c in text) and text not in self.texts:
            self.texts.append(text)

    def handle_starttag(self, tag, attrs):
        if tag in ('script', 'style'):
            self.skip += 1
        for name, value in attrs:
            if name in ('title', 'placeholder', 'aria-label') and value:
                self.add(value)

    def handle_endtag(self, tag):
        if tag in ('script', 'style'):
            self.skip -= 1

    def handle_data(self, data):
        if not self.skip:
            self.add(data)


def main():
    parser = Texts()
    with open(sys.argv[1], encoding='utf-8') as page:
        parser.feed(page.read())
    texts = parser.texts
    for script in sys.argv[2:]:
        with open(script, encoding='utf-8') as source:
            for literal in QSTR.findall(source.read()):
                # A JavaScript literal of these forms reads as a Python one.
                text = ast.literal_eval(literal)
                if text not in texts:
                    texts.append(text)
    print('// The web page\'s texts, for lupdate: those of index.html (translate.js')
    print('// translates them in place) and the qsTr() of its scripts. Written by')
    print('// web/tools/pagetexts.py; not loaded by the page.')
    for text in texts:
        print('QT_TR_NOOP(%s);' % json.dumps(text, ensure_ascii=False))


if __name__ == '__main__':
    main()
