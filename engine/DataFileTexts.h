#pragma once
// Messages of saving and reading data files, Russian for language 1 and English otherwise.
#include <string>

struct LocalText {
    const char* russian;
    const char* english;
    const char* For(int language) const { return language == 1 ? russian : english; }
};

inline constexpr LocalText CannotCreateOutputText{"Не удаётся создать выходной файл", "Can not create output file"};
inline constexpr LocalText InternalErrorText{"Извините, произошла внутренняя ошибка,\nпросто попробуйте ещё разок!",
                                             "Sorry but its just an internal error occured,\nplease try again!"};
inline constexpr LocalText SaveFailedText{"Не удалось записать данные", "Have not managed to save the data"};
inline constexpr LocalText SavedText{"Данные успешно записаны на диск", "The data have been saved to disk successfully"};
inline constexpr LocalText SavingCaption{"Запись...", "Saving..."};
inline constexpr LocalText UnsupportedFormatText{
    "Извините, но выбранный формат файла данных\nне поддерживается текущей версией",
    "Sorry but selected file's format\nis not supported by the current version"};
inline constexpr LocalText CannotOpenDataText{"Не удаётся открыть файл, или он неправильного формата",
                                              "Can not open the file or its fomat is incorrect"};
inline constexpr LocalText ReadFailedText{"Не удалось считать данные", "Have not managed to read the data"};
inline constexpr LocalText ReadDoneText{"Данные успешно считаны", "Data has been read succesfully"};
inline constexpr LocalText AutoSaveStoppedText{"Автосохранение остановлено: не удалось записать файл\n",
                                               "Autosave has stopped: could not write the file\n"};
inline constexpr LocalText AutoSaveKeptText{"\nРанее записанные блоки сохранены.",
                                            "\nThe blocks saved before are kept."};
