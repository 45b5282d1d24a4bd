#include "ui/widgets/plain_edit.h"

#include "moc_plain_edit.cpp"
