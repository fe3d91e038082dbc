/*
 * Keeps one folder for the whole process, which the two dialog functions start in and then update
 * from the user's choice.
 */
#include "lastfolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace lastfolder {

namespace {
QString &folderInUse()
{
    static QString folder;
    return folder;
}
}

QString directory()
{
    const QString &folder = folderInUse();
    // Checked at each call, without forgetting a missing folder: it serves again once it is back.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QDir::homePath();
}

void remember(const QString &chosenPath)
{
    if (chosenPath.isEmpty())
        return;
    // Drops the file name: "/a/b/x.bin" leaves "/a/b".
    folderInUse() = QFileInfo(chosenPath).absolutePath();
}

QString remembered()
{
    return folderInUse();
}

void restore(const QString &folder)
{
    folderInUse() = folder;
}

QString openFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    const QString path = QFileDialog::getOpenFileName(parent, caption, directory(), filter);
    remember(path);
    return path;
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    const QString path = QFileDialog::getSaveFileName(parent, caption, directory(), filter);
    remember(path);
    return path;
}

}
