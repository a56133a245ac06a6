/*
 * English and Russian pairs of the messages shown when data files are saved, read or autosaved;
 * For and Text pick the Russian of a pair for language 1 and the English for any other language.
 */
#pragma once
// Messages of saving and reading data files.
#include "engine/texts/LocalText.h"

inline constexpr LocalText CannotCreateOutputText{"Cannot create the output file", "Не удаётся создать выходной файл"};
// Both languages break this message with \n at the same point, so it shows on two lines whichever
// language is chosen.
inline constexpr LocalText InternalErrorText{"Sorry, an internal error occurred.\nPlease just try again.",
                                             "Извините, произошла внутренняя ошибка,\nпросто попробуйте ещё разок!"};
inline constexpr LocalText SaveFailedText{"The data could not be written", "Не удалось записать данные"};
inline constexpr LocalText SavedText{"The data have been saved to disk successfully",
                                     "Данные успешно записаны на диск"};
inline constexpr LocalText NotSavedText{"The data have not been saved", "Данные не записаны"};
inline constexpr LocalText SaveGivenUpText{"Saving given up: nothing was written", "Запись отменена: ничего не записано"};
inline constexpr LocalText SavingCaption{"Saving...", "Запись..."};
inline constexpr LocalText UnsupportedFormatText{
    "Sorry, the chosen data file format\nis not supported by this version",
    "Извините, но выбранный формат файла данных\nне поддерживается текущей версией"};
inline constexpr LocalText CannotOpenDataText{"Cannot open the file, or its format is wrong",
                                              "Не удаётся открыть файл, или он неправильного формата"};
inline constexpr LocalText ReadFailedText{"The data could not be read", "Не удалось считать данные"};
inline constexpr LocalText ReadDoneText{"The data have been read successfully", "Данные успешно считаны"};
// %1 the file's name.
inline constexpr LocalText ReadCancelledText{"Reading %1 was cancelled", "Чтение %1 отменено"};
// Ends with a line break, so any text appended to it begins on a new line; AutoSaveKeptText below
// starts with a break so that it stands on its own last line.
inline constexpr LocalText AutoSaveStoppedText{"Autosave has stopped: could not write the file\n",
                                               "Автосохранение остановлено: не удалось записать файл\n"};
inline constexpr LocalText AutoSaveKeptText{"\nThe blocks saved before are kept.",
                                            "\nРанее записанные блоки сохранены."};
inline constexpr LocalText AutoSaveNoFolderText{"Autosave has stopped: could not make the folder\n",
                                                "Автосохранение остановлено: не удалось создать папку\n"};
inline constexpr LocalText AutoSaveUnexpectedText{"unexpected error", "непредвиденная ошибка"};
