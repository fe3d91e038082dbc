#!/usr/bin/env python3
"""Writes the page's dictionary, strings.js, from the translation files:
window.tarraStrings = {"en": {source: translation, ...}, "fr": {...}} with the
finished translations of the page's own contexts (app.js, translate.js and
the page's HTML texts). Usage: tsstrings.py OUTPUT.js FILE.ts..."""
import json
import sys
import xml.etree.ElementTree as ElementTree

PAGE_CONTEXTS = {'app', 'translate', 'pagetexts'}


def strings(path):
    root = ElementTree.parse(path).getroot()
    language = (root.get('language') or '').split('_')[0]
    found = {}
    for context in root.iter('context'):
        if context.findtext('name') not in PAGE_CONTEXTS:
            continue
        for message in context.iter('message'):
            translation = message.find('translation')
            if translation is None or translation.get('type') in ('unfinished', 'vanished', 'obsolete'):
                continue
            if translation.text:
                found[message.findtext('source')] = translation.text
    return language, found


def main():
    output = sys.argv[1]
    table = {}
    for path in sys.argv[2:]:
        language, found = strings(path)
        if language:
            table[language] = found
    with open(output, 'w', encoding='utf-8') as out:
        out.write('// Written by web/tools/tsstrings.py from translations/*.ts at build time.\n')
        out.write('window.tarraStrings = %s;\n' % json.dumps(table, ensure_ascii=False, indent=0, sort_keys=True))


if __name__ == '__main__':
    main()
