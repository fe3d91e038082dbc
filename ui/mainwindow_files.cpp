// MainWindow's file commands: ROM images, memory ranges and whole-RAM images.
#include "mainwindow.h"
