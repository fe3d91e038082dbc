// The page in its reader's language, as the desktop window: the texts as
// written (French, with the board's few English texts) unless the reader
// chose Français, English or Système in "Langue / Language". The texts go
// through the same translation files as the desktop's: app.js marks each
// with qsTr(), pagetexts.js lists the page's own HTML texts, Qt's lupdate
// reads both into translations/tarrabox_*.ts, and the build turns those
// files into strings.js (window.tarraStrings). The choice is kept in the
// browser and applies when the page loads again, which it does at once.
'use strict';

window.tarraLanguage = (function () {
    const storageKey = 'tarrabox.language';

    function stored() {
        try {
            return localStorage.getItem(storageKey) || '';
        } catch (error) {
            return ''; // storage refused: the texts as written
        }
    }

    // The translation a choice comes to: 'fr', 'en', or '' for none.
    function translationFor(choice) {
        if (choice === 'fr' || choice === 'en') return choice;
        if (choice !== 'system') return '';
        const system = (navigator.language || '').toLowerCase();
        if (system.startsWith('en')) return 'en';
        if (system.startsWith('fr')) return 'fr';
        return '';
    }

    const choice = stored();
    const translation = translationFor(choice);
    const strings = (window.tarraStrings || {})[translation] || {};

    function qsTr(text) {
        return Object.prototype.hasOwnProperty.call(strings, text) ? strings[text] : text;
    }

    // %1, %2... in one pass, so that a value holding "%2" stays as it is.
    function arg(text, ...values) {
        return text.replace(/%([1-9])/g, (whole, n) => (n <= values.length ? String(values[n - 1]) : whole));
    }

    // The page's own texts: each text node, title, place-holder and label
    // that the translation knows, its blanks around kept.
    function translateTree(root) {
        const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            const raw = node.nodeValue;
            const text = raw.replace(/\s+/g, ' ').trim();
            if (text && qsTr(text) !== text)
                node.nodeValue = raw.match(/^\s*/)[0] + qsTr(text) + raw.match(/\s*$/)[0];
        }
        for (const element of root.querySelectorAll('[title], [placeholder], [aria-label]')) {
            for (const name of ['title', 'placeholder', 'aria-label']) {
                const value = element.getAttribute(name);
                if (value && qsTr(value) !== value) element.setAttribute(name, qsTr(value));
            }
        }
    }

    function choose(newChoice) {
        try {
            if (newChoice) localStorage.setItem(storageKey, newChoice);
            else localStorage.removeItem(storageKey);
        } catch (error) {
            return false;
        }
        location.reload();
        return true;
    }

    if (translation) document.documentElement.lang = translation;
    translateTree(document.body);
    document.title = qsTr(document.title);
    const select = document.getElementById('language');
    if (select) {
        select.value = choice;
        if (select.value !== choice) select.selectedIndex = -1;
        select.addEventListener('change', () => choose(select.value));
    }

    return { choice, translation, english: translation === 'en', qsTr, arg, choose };
})();
