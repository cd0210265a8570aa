<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name></name>
    <message id="s111">
        <source>Progress</source>
        <translation>Выполнение</translation>
    </message>
    <message id="s128">
        <source>Zorvik

Zorvik


Zorvik.Document
Zorvik Document</source>
        <translation>Zorvik

Zorvik


Zorvik.Document
Документ Zorvik</translation>
    </message>
    <message id="s2001">
        <source>1: Select translation 2 </source>
        <translation>1: Выбор перевода 2 </translation>
    </message>
    <message id="s2002">
        <source>Score: %d/%d</source>
        <translation>Очки: %d/%d</translation>
    </message>
    <message id="s2003">
        <source>100% </source>
        <translation>100% </translation>
    </message>
    <message id="s2004">
        <source>Score: -d/d </source>
        <translation>Очки: -d/d </translation>
    </message>
    <message id="s3001">
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message id="s3002">
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message id="s3003">
        <source>Phonetic symbols</source>
        <translation>Фонетические символы</translation>
    </message>
    <message id="s3004">
        <source>German</source>
        <translation>Немецкий</translation>
    </message>
    <message id="s3005">
        <source>Latvian</source>
        <translation>Латышский</translation>
    </message>
    <message id="s3006">
        <source>Spanish</source>
        <translation>Испанский</translation>
    </message>
    <message id="s3007">
        <source>Finnish</source>
        <translation>Финский</translation>
    </message>
    <message id="s3008">
        <source>French</source>
        <translation>Французский</translation>
    </message>
    <message id="s3009">
        <source>Bulgarian</source>
        <translation>Болгарский</translation>
    </message>
    <message id="s3010">
        <source>Czech</source>
        <translation>Чешский</translation>
    </message>
    <message id="s3011">
        <source>Danish</source>
        <translation>Датский</translation>
    </message>
    <message id="s3012">
        <source>Dutch</source>
        <translation>Нидерландский</translation>
    </message>
    <message id="s3013">
        <source>Estonian</source>
        <translation>Эстонский</translation>
    </message>
    <message id="s3014">
        <source>Faeroese</source>
        <translation>Фарерский</translation>
    </message>
    <message id="s3015">
        <source>Greek</source>
        <translation>Греческий</translation>
    </message>
    <message id="s3016">
        <source>Hebrew</source>
        <translation>Иврит</translation>
    </message>
    <message id="s3017">
        <source>Hungarian</source>
        <translation>Венгерский</translation>
    </message>
    <message id="s3018">
        <source>Italian</source>
        <translation>Итальянский</translation>
    </message>
    <message id="s3019">
        <source>Norwegian</source>
        <translation>Норвежский</translation>
    </message>
    <message id="s3020">
        <source>Polish</source>
        <translation>Польский</translation>
    </message>
    <message id="s3021">
        <source>Swedish</source>
        <translation>Шведский</translation>
    </message>
    <message id="s3022">
        <source>Arabic</source>
        <translation>Арабский</translation>
    </message>
    <message id="s3023">
        <source>Ukrainian</source>
        <translation>Украинский</translation>
    </message>
    <message id="s3024">
        <source>Turkish</source>
        <translation>Турецкий</translation>
    </message>
    <message id="s3025">
        <source>Kazakh</source>
        <translation>Казахский</translation>
    </message>
    <message id="s3026">
        <source>Lithuanian</source>
        <translation>Литовский</translation>
    </message>
    <message id="s3027">
        <source>Croatian</source>
        <translation>Хорватский</translation>
    </message>
    <message id="s32772">
        <source>Options</source>
        <translation>Настройки</translation>
    </message>
    <message id="s32777">
        <source>Tools</source>
        <translation>Сервис</translation>
    </message>
    <message id="s32781">
        <source>Not to study this word</source>
        <translation>Не изучать это слово</translation>
    </message>
    <message id="s32782">
        <source>Zero the statistics of all records
Clean statistics</source>
        <translation>Обнулить статистику всех записей
Очистить статистику</translation>
    </message>
    <message id="s32808">
        <source>Sound repeat</source>
        <translation>Повторить звук</translation>
    </message>
    <message id="s32813">
        <source>Mix the records in random order
Random order</source>
        <translation>Расставить записи в случайном порядке
Случайный порядок</translation>
    </message>
    <message id="s32814">
        <source>Not to study but repeat after</source>
        <translation>Не изучать, но повторить позже</translation>
    </message>
    <message id="s32818">
        <source>Move records in cycle</source>
        <translation>Показ записей по кругу</translation>
    </message>
    <message id="s57648">
        <source>Could not open/create the file</source>
        <translation>Не удалось открыть или создать файл</translation>
    </message>
    <message id="s57649">
        <source>Do you delete this record?</source>
        <translation>Удалить эту запись?</translation>
    </message>
    <message id="s61714">
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Введите целое число от %1 до %2.</translation>
    </message>
    <message id="s61716">
        <source>Please enter no more than %1 characters.</source>
        <translation>Введите не более %1 символов.</translation>
    </message>
    <message id="s64009">
        <source>not defined</source>
        <translation>не задано</translation>
    </message>
    <message id="s64010">
        <source>Card</source>
        <translation>Карточка</translation>
    </message>
    <message id="s64011">
        <source>Mosaic</source>
        <translation>Мозаика</translation>
    </message>
    <message id="s64012">
        <source>Select translation</source>
        <translation>Выбор перевода</translation>
    </message>
    <message id="s64013">
        <source>Guess translation</source>
        <translation>Угадать перевод</translation>
    </message>
    <message id="s64014">
        <source>Select word</source>
        <translation>Выбор слова</translation>
    </message>
    <message id="s64015">
        <source>Writing</source>
        <translation>Написание</translation>
    </message>
    <message id="s64016">
        <source>Guess word</source>
        <translation>Угадать слово</translation>
    </message>
    <message id="s64017">
        <source>Audio test</source>
        <translation>Аудиотест</translation>
    </message>
    <message id="s64018">
        <source>Audio-Select translation</source>
        <translation>Аудио-выбор перевода</translation>
    </message>
    <message id="s64019">
        <source>Audio-Select word</source>
        <translation>Аудио-выбор слова</translation>
    </message>
    <message id="s64020">
        <source>Audio-Writing</source>
        <translation>Аудио-написание</translation>
    </message>
    <message id="s64021">
        <source>Make up a sentence</source>
        <translation>Составить предложение</translation>
    </message>
    <message id="s65001">
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message id="s65002">
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message id="s65008">
        <source>Open the dictionary.
Use &apos;File\Open dictionary&apos;</source>
        <translation>Откройте словарь.
Выберите «Файл\Открыть словарь»</translation>
    </message>
    <message id="s65009">
        <source>There are no words.</source>
        <translation>Слов нет.</translation>
    </message>
    <message id="s65017">
        <source>It is necessary to choose at least one level.</source>
        <translation>Нужно выбрать хотя бы один уровень.</translation>
    </message>
    <message id="s65018">
        <source>Word</source>
        <translation>Слово</translation>
    </message>
    <message id="s65019">
        <source>Transcription</source>
        <translation>Транскрипция</translation>
    </message>
    <message id="s65020">
        <source>Translation</source>
        <translation>Перевод</translation>
    </message>
    <message id="s65021">
        <source>The thin red line for the brown fox and lazy dog.</source>
        <translation>Съешь же ещё этих мягких французских булок, да выпей чаю.</translation>
    </message>
    <message id="s65030">
        <source>All statistics of records will be zeroed. Continue? </source>
        <translation>Вся статистика записей будет обнулена. Продолжить? </translation>
    </message>
    <message id="s65031">
        <source>not</source>
        <translation>нет</translation>
    </message>
    <message id="s65032">
        <source>Prev word</source>
        <translation>Пред. слово</translation>
    </message>
    <message id="s65033">
        <source>Next word</source>
        <translation>След. слово</translation>
    </message>
    <message id="s65034">
        <source>Check as studied (-)</source>
        <translation>Отметить как выученное (-)</translation>
    </message>
    <message id="s65035">
        <source>Up</source>
        <translation>Вверх</translation>
    </message>
    <message id="s65036">
        <source>Down</source>
        <translation>Вниз</translation>
    </message>
    <message id="s65037">
        <source>Change column</source>
        <translation>Сменить столбец</translation>
    </message>
    <message id="s65038">
        <source>Enter</source>
        <translation>Ввод</translation>
    </message>
    <message id="s65039">
        <source>Forgot</source>
        <translation>Не помню</translation>
    </message>
    <message id="s65040">
        <source>Recalled</source>
        <translation>Помню</translation>
    </message>
    <message id="s65041">
        <source>Answer</source>
        <translation>Ответ</translation>
    </message>
    <message id="s65042">
        <source>Compare</source>
        <translation>Сравнить</translation>
    </message>
    <message id="s65043">
        <source>Can not allocate a memory</source>
        <translation>Не удаётся выделить память</translation>
    </message>
    <message id="s65044">
        <source>Editor of words</source>
        <translation>Редактор слов</translation>
    </message>
    <message id="s65045">
        <source>Virtual Keyboard</source>
        <translation>Виртуальная клавиатура</translation>
    </message>
    <message id="s65046">
        <source>Congratulate!</source>
        <translation>Поздравляем!</translation>
    </message>
    <message id="s65047">
        <source>You have studied all %d words of the dictionary &apos;%s&apos;.</source>
        <translation>Вы выучили все слова (%d) словаря «%s».</translation>
    </message>
    <message id="s65048">
        <source>Choose &apos;File\Open dictionary&apos; to continue. You can clear statistics of words (Tools\Zero fill)</source>
        <translation>Чтобы продолжить, выберите «Файл\Открыть словарь». Статистику слов можно очистить («Сервис\Очистить статистику»).</translation>
    </message>
    <message id="s65049">
        <source>Language of dictionary</source>
        <translation>Язык словаря</translation>
    </message>
    <message id="s65050">
        <source>New dictionary</source>
        <translation>Новый словарь</translation>
    </message>
    <message id="s65052">
        <source>Fonts</source>
        <translation>Шрифты</translation>
    </message>
    <message id="s65053">
        <source>Hardware buttons</source>
        <translation>Аппаратные кнопки</translation>
    </message>
    <message id="s65054">
        <source>Levels</source>
        <translation>Уровни</translation>
    </message>
    <message id="s65056">
        <source>Language of the interface</source>
        <translation>Язык интерфейса</translation>
    </message>
    <message id="s65057">
        <source>Other preferences</source>
        <translation>Прочие настройки</translation>
    </message>
    <message id="s65058">
        <source>For editing the dictionary on arabian or hebrew use the program &quot;Zorvik Editor&quot;</source>
        <translation>Для редактирования словаря на арабском языке или иврите используйте программу «Zorvik Editor»</translation>
    </message>
    <message id="s65060">
        <source>Open dictionary</source>
        <translation>Открыть словарь</translation>
    </message>
    <message id="s65061">
        <source>The total sum of points should be less %d.
You need to reduce the levels points.</source>
        <translation>Общая сумма очков должна быть меньше %d.
Уменьшите очки уровней.</translation>
    </message>
    <message id="s65062">
        <source>no category</source>
        <translation>без категории</translation>
    </message>
    <message id="s65063">
        <source> New value</source>
        <translation> Новое значение</translation>
    </message>
    <message id="s65064">
        <source> Edit value</source>
        <translation> Изменить значение</translation>
    </message>
    <message id="s65065">
        <source>Do not create more than 256 categories</source>
        <translation>Нельзя создать больше 256 категорий</translation>
    </message>
    <message id="s65066">
        <source>There is no words in this category.
Use &apos;Options\Levels&apos; and choose another category.</source>
        <translation>В этой категории нет слов.
Выберите другую категорию в «Настройки\Уровни».</translation>
    </message>
    <message id="s65067">
        <source>You have studied all words of category &apos;%s&apos;.</source>
        <translation>Вы выучили все слова категории «%s».</translation>
    </message>
    <message id="s65068">
        <source>Use &apos;Options\Levels&apos; and choose another category.</source>
        <translation>Выберите другую категорию в «Настройки\Уровни».</translation>
    </message>
    <message id="s65070">
        <source>Dictionary notes</source>
        <translation>Заметки к словарю</translation>
    </message>
    <message id="s65071">
        <source>Categories</source>
        <translation>Категории</translation>
    </message>
    <message id="s65072">
        <source>You agree to mix records in the random order?</source>
        <translation>Расставить записи в случайном порядке?</translation>
    </message>
    <message id="s65073">
        <source>Operation completed.</source>
        <translation>Операция завершена.</translation>
    </message>
    <message id="s65074">
        <source>Record is not found</source>
        <translation>Запись не найдена</translation>
    </message>
    <message id="s65075">
        <source>Dictionary profile</source>
        <translation>Профиль словаря</translation>
    </message>
    <message id="s65076">
        <source>Basic profile</source>
        <translation>Основной профиль</translation>
    </message>
    <message id="s65077">
        <source>Audio profile</source>
        <translation>Аудиопрофиль</translation>
    </message>
    <message id="s65085">
        <source>Profiles</source>
        <translation>Профили</translation>
    </message>
    <message id="s65086">
        <source>???</source>
        <translation>???</translation>
    </message>
    <message id="s65087">
        <source>3.0</source>
        <translation>3.0</translation>
    </message>
    <message id="s65088">
        <source>Profile - %d</source>
        <translation>Профиль - %d</translation>
    </message>
    <message id="s65089">
        <source>There has come a time to repeat studied words (%d records).
%s
Do you want to repeat these words?</source>
        <translation>Пора повторить выученные слова (записей: %d).
%s
Повторить эти слова?</translation>
    </message>
    <message id="s65090">
        <source>Repeating - %s</source>
        <translation>Повторение - %s</translation>
    </message>
    <message id="s65091">
        <source>It is necessary to choose at least one profile.</source>
        <translation>Нужно выбрать хотя бы один профиль.</translation>
    </message>
    <message id="s65092">
        <source>Please write values of days, hours, minutes for %d repeating.</source>
        <translation>Укажите дни, часы и минуты для %d-го повторения.</translation>
    </message>
    <message id="s65093">
        <source>You have repeated all words!
Do you want to continue the lesson?</source>
        <translation>Вы повторили все слова!
Продолжить урок?</translation>
    </message>
    <message id="s65094">
        <source>%d records - %d repeating (after%s)
</source>
        <translation>Записей: %d — повторение %d (через%s)
</translation>
    </message>
    <message id="s65095">
        <source> %d days</source>
        <translation> %d дн.</translation>
    </message>
    <message id="s65096">
        <source> %d hours</source>
        <translation> %d ч</translation>
    </message>
    <message id="s65097">
        <source> %d minutes</source>
        <translation> %d мин</translation>
    </message>
    <message id="s65098">
        <source>R %d-%d: %s</source>
        <translation>П %d-%d: %s</translation>
    </message>
    <message id="s65099">
        <source>Repeating</source>
        <translation>Повторение</translation>
    </message>
    <message id="s65100">
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message id="s65101">
        <source>Records: %d</source>
        <translation>Записей: %d</translation>
    </message>
    <message id="s65102">
        <source>Learned: %d (%d %%)</source>
        <translation>Выучено: %d (%d %%)</translation>
    </message>
    <message id="s65106">
        <source>but repeat after</source>
        <translation>но повторить позже</translation>
    </message>
    <message id="s65107">
        <source>Check profiles for repeating in form &quot;Options\ Repeating&quot;</source>
        <translation>Отметьте профили для повторения в окне «Настройки\Повторение»</translation>
    </message>
    <message id="s65108">
        <source>Automoving of words</source>
        <translation>Автопрокрутка слов</translation>
    </message>
    <message id="s65109">
        <source>Enter the range of records [a,b], where a &lt; b, and b &lt;= %d</source>
        <translation>Введите диапазон записей [a,b], где a &lt; b и b &lt;= %d</translation>
    </message>
    <message id="s65110">
        <source>Pronunciation</source>
        <translation>Произношение</translation>
    </message>
    <message id="s65112">
        <source>&lt;hear and specify true value&gt;</source>
        <translation>&lt;прослушайте и укажите верный вариант&gt;</translation>
    </message>
    <message id="s65113">
        <source>Word: (*Private dictionary)</source>
        <translation>Слово: (*Личный словарь)</translation>
    </message>
    <message id="s65114">
        <source>Convert &apos;dtrepeat.dat&apos; (old format of repeating system) into &apos;dtrepeat.ini&apos; (new format)?</source>
        <translation>Преобразовать &apos;dtrepeat.dat&apos; (старый формат системы повторения) в &apos;dtrepeat.ini&apos; (новый формат)?</translation>
    </message>
    <message id="s65115">
        <source>Error of records in repeating system.
Use &quot;Options\ Other&quot;, tap the button &quot;Create &apos;zkrepeat.pdb&apos; from&apos;dtrepeat.ini&apos;&quot;</source>
        <translation>Ошибка записей в системе повторения.
В окне «Настройки\Прочие» нажмите кнопку «Создать &apos;zkrepeat.pdb&apos; из &apos;dtrepeat.ini&apos;»</translation>
    </message>
    <message id="s65116">
        <source>General options</source>
        <translation>Общие настройки</translation>
    </message>
    <message id="s65117">
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message id="s65118">
        <source>Operation completed.

Backup copy is %s</source>
        <translation>Операция завершена.

Резервная копия: %s</translation>
    </message>
    <message id="s65119">
        <source>There has come a time to repeat studied words

Do you want to repeat these words?</source>
        <translation>Пора повторить выученные слова

Повторить эти слова?</translation>
    </message>
    <message id="s65120">
        <source>It is a low amount of records for the repeating (it must be more 2)</source>
        <translation>Слишком мало записей для повторения (нужно больше 2)</translation>
    </message>
    <message id="s65121">
        <source>Congratulations!</source>
        <translation>Поздравляем!</translation>
    </message>
    <message id="s65122">
        <source>You studied %d words of dictionary &quot;%s&quot;</source>
        <translation>Выучено слов: %d (словарь «%s»)</translation>
    </message>
    <message id="s65123">
        <source>Total time of study - %s</source>
        <translation>Общее время занятий - %s</translation>
    </message>
    <message id="s65124">
        <source>Completed lessons - %d</source>
        <translation>Пройдено уроков - %d</translation>
    </message>
    <message id="s65125">
        <source>Average time of answer - %s</source>
        <translation>Среднее время ответа - %s</translation>
    </message>
    <message id="s65126">
        <source>Negative answers - %d (%5.1f%%)</source>
        <translation>Неверных ответов - %d (%5.1f%%)</translation>
    </message>
    <message id="s65127">
        <source>%d min. %d sec.</source>
        <translation>%d мин %d с</translation>
    </message>
    <message id="s66101">
        <source>The help page %s cannot be found.</source>
        <translation>Страница справки %s не найдена.</translation>
    </message>
    <message id="s66102">
        <source>Help - Zorvik</source>
        <translation>Справка - Zorvik</translation>
    </message>
    <message id="s66103">
        <source>The notes file keeps text in the code page of the translation&apos;s language, which cannot hold these characters: %s

Save them as spaces? Choose No to go on editing.</source>
        <translation>Файл заметок хранит текст в кодовой странице языка перевода, в которой нет этих символов: %s

Сохранить их как пробелы? Нажмите «Нет», чтобы продолжить правку.</translation>
    </message>
    <message id="s66104">
        <source>Zorvik cannot use its data folder %s:
%s</source>
        <translation>Zorvik не может использовать свою папку данных %s:
%s</translation>
    </message>
    <message id="s66105">
        <source>Could not find the library of resource</source>
        <translation>Не удалось найти модуль языка интерфейса</translation>
    </message>
    <message id="s66200">
        <source>Could not write the file
%s

%s

The file keeps what it held before; the latest changes are not in it.</source>
        <translation>Не удалось записать файл
%s

%s

В файле осталось прежнее содержимое; последних изменений в нём нет.</translation>
    </message>
    <message id="s66201">
        <source>Could not read the file
%s

%s

It has been kept as
%s
and replaced by default values.</source>
        <translation>Не удалось прочитать файл
%s

%s

Он сохранён как
%s
и заменён значениями по умолчанию.</translation>
    </message>
    <message id="s66202">
        <source>Could not store the answer in the dictionary
%s

%s

The record keeps the points the file holds. Answer again once the file can be written.</source>
        <translation>Не удалось сохранить ответ в словаре
%s

%s

У записи остались очки, записанные в файле. Ответьте ещё раз, когда файл можно будет записать.</translation>
    </message>
    <message id="s66203">
        <source>Cannot create register values

Could not write the file
%s

%s</source>
        <translation>Не удаётся создать значения реестра

Не удалось записать файл
%s

%s</translation>
    </message>
    <message id="s66204">
        <source>Could not read the file
%s

%s

It could not be kept aside either; default values are used.</source>
        <translation>Не удалось прочитать файл
%s

%s

Сохранить его копию тоже не удалось; используются значения по умолчанию.</translation>
    </message>
    <message id="s66210">
        <source>The file is damaged.</source>
        <translation>Файл повреждён.</translation>
    </message>
    <message id="s66211">
        <source>Another program is changing the file. Try again later.</source>
        <translation>Файл изменяет другая программа. Повторите попытку позже.</translation>
    </message>
    <message id="s66212">
        <source>The file is too large.</source>
        <translation>Файл слишком велик.</translation>
    </message>
    <message id="s66213">
        <source>The file is not a text in a known encoding.</source>
        <translation>Файл не является текстом в известной кодировке.</translation>
    </message>
    <message id="s66214">
        <source>Unknown error.</source>
        <translation>Неизвестная ошибка.</translation>
    </message>
    <message id="s66240">
        <source>Could not create the file
%s

%s</source>
        <translation>Не удалось создать файл
%s

%s</translation>
    </message>
    <message id="s66241">
        <source>Could not read the file
%s

%s

Learned words are not scheduled for repetition while it cannot be read.</source>
        <translation>Не удалось прочитать файл
%s

%s

Пока его нельзя прочитать, выученные слова не назначаются на повторение.</translation>
    </message>
    <message id="s66280">
        <source>The repetition files could not be used:
%s</source>
        <translation>Не удалось использовать файлы повторения:
%s</translation>
    </message>
    <message id="s66281">
        <source>Words to repeat</source>
        <translation>Слова для повторения</translation>
    </message>
    <message id="s66282">
        <source>%d learned words are due for repetition.</source>
        <translation>Выученных слов, которые пора повторить: %d.</translation>
    </message>
    <message id="s66300">
        <source>The picture of &quot;%s&quot; cannot be shown.
%s

%s</source>
        <translation>Не удаётся показать картинку к «%s».
%s

%s</translation>
    </message>
    <message id="s66301">
        <source>The picture is damaged or is not a JPEG picture.</source>
        <translation>Картинка повреждена или не является изображением JPEG.</translation>
    </message>
    <message id="s66302">
        <source>The picture has more pixels than Zorvik shows (36 million).</source>
        <translation>В картинке больше пикселей, чем показывает Zorvik (36 миллионов).</translation>
    </message>
    <message id="s66303">
        <source>The picture pack cannot be read.</source>
        <translation>Не удаётся прочитать набор картинок.</translation>
    </message>
    <message id="s66401">
        <source>The schedule holds as many entries as a dictionary can.</source>
        <translation>В расписании столько записей, сколько вмещает словарь.</translation>
    </message>
    <message id="s66402">
        <source>The file does not exist.</source>
        <translation>Файл не существует.</translation>
    </message>
    <message id="s66403">
        <source>The file is not open.</source>
        <translation>Файл не открыт.</translation>
    </message>
    <message id="s66404">
        <source>Reminders cannot start Zorvik on this computer: there is neither a systemd user service manager nor the &quot;at&quot; command. Due words are announced only while Zorvik runs.</source>
        <translation>Напоминания не могут запускать Zorvik на этом компьютере: нет ни пользовательского диспетчера служб systemd, ни команды «at». О словах для повторения сообщается, только пока Zorvik запущен.</translation>
    </message>
    <message id="s66405">
        <source>The repetition dictionary was not made anew:
%s

%s</source>
        <translation>Словарь повторения не создан заново:
%s

%s</translation>
    </message>
    <message id="s66406">
        <source>The data of repeating were not packed; the files keep what they held before:
%s

%s</source>
        <translation>Данные повторения не упакованы; в файлах осталось прежнее содержимое:
%s

%s</translation>
    </message>
    <message id="s66407">
        <source>The repetition files are in use while words are repeated. End the repetition first (File &gt; Start to repeat words).</source>
        <translation>Файлы повторения заняты, пока идёт повторение слов. Сначала завершите повторение (Файл &gt; Начать повторение слов).</translation>
    </message>
    <message id="s66408">
        <source>The repetition files could not be opened, so they can be neither made anew nor packed.</source>
        <translation>Не удалось открыть файлы повторения, поэтому их нельзя ни создать заново, ни упаковать.</translation>
    </message>
    <message id="s66500">
        <source>A dictionary cannot hold the character U+0000; it was not inserted.</source>
        <translation>Словарь не может хранить символ U+0000; он не вставлен.</translation>
    </message>
    <message id="s66501">
        <source>The dictionary cannot store these characters as they are: %s

Save them as spaces? Choose No to go on editing.</source>
        <translation>Словарь не может сохранить эти символы как есть: %s

Сохранить их как пробелы? Нажмите «Нет», чтобы продолжить правку.</translation>
    </message>
    <message id="s66502">
        <source>The record was not added to the private dictionary
%s

%s

The private dictionary keeps what it held before.</source>
        <translation>Запись не добавлена в личный словарь
%s

%s

В личном словаре осталось прежнее содержимое.</translation>
    </message>
    <message id="s66503">
        <source>No private dictionary has been chosen, so the record cannot be added.

Create a private dictionary now? The record is then added to it.</source>
        <translation>Личный словарь не выбран, поэтому запись нельзя добавить.

Создать личный словарь сейчас? Запись будет добавлена в него.</translation>
    </message>
    <message id="s66504">
        <source>The private dictionary
%s
cannot be opened:
%s

Create a new private dictionary now? The record is then added to it.</source>
        <translation>Личный словарь
%s
не удаётся открыть:
%s

Создать новый личный словарь сейчас? Запись будет добавлена в него.</translation>
    </message>
    <message id="s66505">
        <source>New private dictionary</source>
        <translation>Новый личный словарь</translation>
    </message>
    <message id="s66506">
        <source>The private dictionary cannot be the dictionary being studied:
%s

Choose another file.</source>
        <translation>Личный словарь не может совпадать с изучаемым словарём:
%s

Выберите другой файл.</translation>
    </message>
    <message id="s66507">
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message id="s66508">
        <source>The private dictionary could not be created
%s

%s</source>
        <translation>Не удалось создать личный словарь
%s

%s</translation>
    </message>
    <message id="s66509">
        <source>Could not read the file
%s

%s</source>
        <translation>Не удалось прочитать файл
%s

%s</translation>
    </message>
    <message id="s66600">
        <source>A category named &quot;%s&quot; exists already. Choose another name.</source>
        <translation>Категория «%s» уже существует. Выберите другое название.</translation>
    </message>
    <message id="s66601">
        <source>A category needs a name.</source>
        <translation>У категории должно быть название.</translation>
    </message>
    <message id="s66602">
        <source>A category name cannot hold line breaks, tabs or other control characters.</source>
        <translation>Название категории не может содержать переводы строк, табуляции и другие управляющие символы.</translation>
    </message>
    <message id="s66603">
        <source>The category names are stored in the code page of the translation&apos;s language, which cannot hold these characters: %s

Choose a name without them, or change the language of the translations first.</source>
        <translation>Названия категорий хранятся в кодовой странице языка перевода, в которой нет этих символов: %s

Выберите название без них или сначала измените язык перевода.</translation>
    </message>
    <message id="m32774">
        <source>&amp;Levels...</source>
        <translation>&amp;Уровни...</translation>
    </message>
    <message id="m32775">
        <source>&amp;Fonts...</source>
        <translation>&amp;Шрифты...</translation>
    </message>
    <message id="m32782">
        <source>Clean &amp;statistics</source>
        <translation>&amp;Очистить статистику</translation>
    </message>
    <message id="m32785">
        <source>&amp;Contents</source>
        <translation>&amp;Содержание</translation>
    </message>
    <message id="m32786">
        <source>&amp;Buttons...</source>
        <translation>&amp;Кнопки...</translation>
    </message>
    <message id="m32789">
        <source>&amp;Editor of words...</source>
        <translation>&amp;Редактор слов...</translation>
    </message>
    <message id="m32802">
        <source>Fonts</source>
        <translation>Шрифты</translation>
    </message>
    <message id="m32805">
        <source>&amp;Language of dictionary...</source>
        <translation>&amp;Язык словаря...</translation>
    </message>
    <message id="m32806">
        <source>&amp;Language of program...</source>
        <translation>&amp;Язык программы...</translation>
    </message>
    <message id="m32807">
        <source>&amp;General...</source>
        <translation>&amp;Общие...</translation>
    </message>
    <message id="m32809">
        <source>S&amp;wap fields</source>
        <translation>&amp;Поменять поля местами</translation>
    </message>
    <message id="m32811">
        <source>Dictionary &amp;notes...</source>
        <translation>&amp;Заметки к словарю...</translation>
    </message>
    <message id="m32812">
        <source>&amp;Categories...</source>
        <translation>&amp;Категории...</translation>
    </message>
    <message id="m32813">
        <source>&amp;Random order</source>
        <translation>&amp;Случайный порядок</translation>
    </message>
    <message id="m32815">
        <source>&amp;Repeating...</source>
        <translation>&amp;Повторение...</translation>
    </message>
    <message id="m32816">
        <source>&amp;Start to repeat words</source>
        <translation>Начать &amp;повторение слов</translation>
    </message>
    <message id="m32817">
        <source>S&amp;tatistics...</source>
        <translation>&amp;Статистика...</translation>
    </message>
    <message id="m32818">
        <source>&amp;Automoving of words...</source>
        <translation>&amp;Автопрокрутка слов...</translation>
    </message>
    <message id="m32821">
        <source>Add to private dictionary...</source>
        <translation>Добавить в личный словарь...</translation>
    </message>
    <message id="m32822">
        <source>&amp;Hide phonetics</source>
        <translation>Скрыть &amp;транскрипцию</translation>
    </message>
    <message id="m32823">
        <source>&amp;Other...</source>
        <translation>П&amp;рочие...</translation>
    </message>
    <message id="m57600">
        <source>&amp;New dictionary...</source>
        <translation>&amp;Новый словарь...</translation>
    </message>
    <message id="m57601">
        <source>&amp;Open dictionary...</source>
        <translation>&amp;Открыть словарь...</translation>
    </message>
    <message id="m57616">
        <source>Recent File</source>
        <translation>Недавние файлы</translation>
    </message>
    <message id="m57632">
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message id="m57634">
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message id="m57635">
        <source>Cut</source>
        <translation>Вырезать</translation>
    </message>
    <message id="m57637">
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message id="m57642">
        <source>Select All</source>
        <translation>Выделить всё</translation>
    </message>
    <message id="m57643">
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message id="m57664">
        <source>&amp;About...</source>
        <translation>&amp;О программе...</translation>
    </message>
    <message id="m57665">
        <source>E&amp;xit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message id="d100.0">
        <source>About Zorvik</source>
        <translation>О программе Zorvik</translation>
    </message>
    <message id="d100.2900">
        <source>A vocabulary trainer: study a dictionary level by level, then repeat what you learned.</source>
        <translation>Тренажёр для изучения слов: изучайте словарь уровень за уровнем, а затем повторяйте выученное.</translation>
    </message>
    <message id="d110.0">
        <source>Progress of events</source>
        <translation>Ход выполнения</translation>
    </message>
    <message id="d110.2">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="d130.0">
        <source>Levels</source>
        <translation>Уровни</translation>
    </message>
    <message id="d130.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d130.2">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="d130.1060">
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message id="d130.2000">
        <source>level name</source>
        <translation>упражнение уровня</translation>
    </message>
    <message id="d130.2001">
        <source>level points</source>
        <translation>очки уровня</translation>
    </message>
    <message id="d130.2002">
        <source>1.</source>
        <translation>1.</translation>
    </message>
    <message id="d130.2003">
        <source>2.</source>
        <translation>2.</translation>
    </message>
    <message id="d130.2004">
        <source>3.</source>
        <translation>3.</translation>
    </message>
    <message id="d130.2005">
        <source>4.</source>
        <translation>4.</translation>
    </message>
    <message id="d130.2006">
        <source>5.</source>
        <translation>5.</translation>
    </message>
    <message id="d130.2007">
        <source>6.</source>
        <translation>6.</translation>
    </message>
    <message id="d130.2008">
        <source>Words in block:</source>
        <translation>Слов в блоке:</translation>
    </message>
    <message id="d130.2009">
        <source>Correct answer:</source>
        <translation>Верный ответ:</translation>
    </message>
    <message id="d130.2010">
        <source>+</source>
        <translation>+</translation>
    </message>
    <message id="d130.2011">
        <source>Wrong: –</source>
        <translation>Неверный: –</translation>
    </message>
    <message id="d130.2012">
        <source>Category:</source>
        <translation>Категория:</translation>
    </message>
    <message id="d130.2013">
        <source>Profile:</source>
        <translation>Профиль:</translation>
    </message>
    <message id="d131.0">
        <source>Fonts</source>
        <translation>Шрифты</translation>
    </message>
    <message id="d131.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d131.2">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="d131.1001">
        <source>Example:</source>
        <translation>Пример:</translation>
    </message>
    <message id="d131.1013">
        <source>Font:</source>
        <translation>Шрифт:</translation>
    </message>
    <message id="d131.1014">
        <source>Size:</source>
        <translation>Размер:</translation>
    </message>
    <message id="d131.1015">
        <source>Bold</source>
        <translation>Жирный</translation>
    </message>
    <message id="d131.1016">
        <source>Italic</source>
        <translation>Курсив</translation>
    </message>
    <message id="d131.1017">
        <source>Underline</source>
        <translation>Подчёркнутый</translation>
    </message>
    <message id="d131.1018">
        <source>Exercise/Regime:</source>
        <translation>Упражнение/режим:</translation>
    </message>
    <message id="d131.1019">
        <source>Field:</source>
        <translation>Поле:</translation>
    </message>
    <message id="d131.1098">
        <source>Text Color</source>
        <translation>Цвет текста</translation>
    </message>
    <message id="d131.1099">
        <source>Back Color</source>
        <translation>Цвет фона</translation>
    </message>
    <message id="d131.2100">
        <source>Style</source>
        <translation>Начертание</translation>
    </message>
    <message id="d136.0">
        <source>Hardware buttons</source>
        <translation>Аппаратные кнопки</translation>
    </message>
    <message id="d136.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d136.2">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="d136.1000">
        <source>Key 1 (F5)</source>
        <translation>Кнопка 1 (F5)</translation>
    </message>
    <message id="d136.1001">
        <source>Exercise:</source>
        <translation>Упражнение:</translation>
    </message>
    <message id="d136.1002">
        <source>Key 2 (F6)</source>
        <translation>Кнопка 2 (F6)</translation>
    </message>
    <message id="d136.1004">
        <source>Key 3 (F7), Left</source>
        <translation>Кнопка 3 (F7), влево</translation>
    </message>
    <message id="d136.1006">
        <source>Key 4 (F8), OK (Enter)</source>
        <translation>Кнопка 4 (F8), OK (Enter)</translation>
    </message>
    <message id="d136.1008">
        <source>Up</source>
        <translation>Вверх</translation>
    </message>
    <message id="d136.1010">
        <source>Down</source>
        <translation>Вниз</translation>
    </message>
    <message id="d136.1024">
        <source>Use hardware buttons</source>
        <translation>Использовать аппаратные кнопки</translation>
    </message>
    <message id="d137.0">
        <source>Editor of words</source>
        <translation>Редактор слов</translation>
    </message>
    <message id="d137.1026">
        <source>New</source>
        <translation>Создать</translation>
    </message>
    <message id="d137.1027">
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message id="d137.1028">
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message id="d137.1057">
        <source>Find</source>
        <translation>Найти</translation>
    </message>
    <message id="d137.1096">
        <source>+ Priv</source>
        <translation>+ Личн.</translation>
    </message>
    <message id="d137.65535">
        <source>Search:</source>
        <translation>Поиск:</translation>
    </message>
    <message id="d138.1026">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d138.2900">
        <source>Language of study word:</source>
        <translation>Язык изучаемого слова:</translation>
    </message>
    <message id="d138.2901">
        <source>Language of phonetics:</source>
        <translation>Язык транскрипции:</translation>
    </message>
    <message id="d138.2902">
        <source>Language of translation:</source>
        <translation>Язык перевода:</translation>
    </message>
    <message id="d139.0">
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message id="d139.1">
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message id="d139.2">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="d139.1036">
        <source>Translation:</source>
        <translation>Перевод:</translation>
    </message>
    <message id="d139.1037">
        <source>Phonetics (comments):</source>
        <translation>Транскрипция (комментарий):</translation>
    </message>
    <message id="d139.1038">
        <source>Word:</source>
        <translation>Слово:</translation>
    </message>
    <message id="d139.1056">
        <source>Category:</source>
        <translation>Категория:</translation>
    </message>
    <message id="d145.1026">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d145.2900">
        <source>Select Language:</source>
        <translation>Выберите язык:</translation>
    </message>
    <message id="d146.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d146.2">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="d146.1039">
        <source>Use virtual keyboard</source>
        <translation>Использовать виртуальную клавиатуру</translation>
    </message>
    <message id="d146.1040">
        <source>Use sound pack</source>
        <translation>Использовать набор звуков</translation>
    </message>
    <message id="d146.1041">
        <source>Link to a sound pack at repeating</source>
        <translation>Подключать набор звуков при повторении</translation>
    </message>
    <message id="d146.1079">
        <source>To remind of repeating</source>
        <translation>Напоминать о повторении</translation>
    </message>
    <message id="d146.1094">
        <source>Private dictionary:</source>
        <translation>Личный словарь:</translation>
    </message>
    <message id="d146.2900">
        <source>after</source>
        <translation>через</translation>
    </message>
    <message id="d146.2901">
        <source>minutes</source>
        <translation>мин</translation>
    </message>
    <message id="d146.2902">
        <source>play sound</source>
        <translation>со звуком</translation>
    </message>
    <message id="d146.2903">
        <source>Don’t remind</source>
        <translation>Не напоминать с</translation>
    </message>
    <message id="d146.2904">
        <source>to</source>
        <translation>до</translation>
    </message>
    <message id="d146.2905">
        <source>Pdb-files (*.pdb)</source>
        <translation>Файлы PDB (*.pdb)</translation>
    </message>
    <message id="d147.1040">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="d147.2900">
        <source>My Device</source>
        <translation>Моё устройство</translation>
    </message>
    <message id="d147.2901">
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message id="d147.2902">
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message id="d149.1">
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message id="d149.2">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="d150.0">
        <source>Categories</source>
        <translation>Категории</translation>
    </message>
    <message id="d150.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d150.1052">
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message id="d150.1053">
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message id="d150.1054">
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message id="d150.1055">
        <source>Clean statistics</source>
        <translation>Очистить статистику</translation>
    </message>
    <message id="d150.1056">
        <source>Random order</source>
        <translation>Случайный порядок</translation>
    </message>
    <message id="d151.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d151.2">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="d152.0">
        <source>Profiles</source>
        <translation>Профили</translation>
    </message>
    <message id="d152.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d152.1052">
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message id="d152.1053">
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message id="d152.1054">
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message id="d153.1063">
        <source>Use repeating of words</source>
        <translation>Использовать повторение слов</translation>
    </message>
    <message id="d153.2900">
        <source>Profile of repeating</source>
        <translation>Профиль повторения</translation>
    </message>
    <message id="d153.2901">
        <source>Repeat after</source>
        <translation>Повторить через</translation>
    </message>
    <message id="d153.2902">
        <source>day</source>
        <translation>дн.</translation>
    </message>
    <message id="d153.2903">
        <source>hour</source>
        <translation>ч</translation>
    </message>
    <message id="d153.2904">
        <source>min</source>
        <translation>мин</translation>
    </message>
    <message id="d154.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d155.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d155.2">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="d155.1063">
        <source>only not studied words</source>
        <translation>только невыученные слова</translation>
    </message>
    <message id="d155.1084">
        <source>Full flashcard</source>
        <translation>Полная карточка</translation>
    </message>
    <message id="d155.1085">
        <source>Word before translation</source>
        <translation>Слово, затем перевод</translation>
    </message>
    <message id="d155.1086">
        <source>Translation before word</source>
        <translation>Перевод, затем слово</translation>
    </message>
    <message id="d155.1090">
        <source>Start</source>
        <translation>Начать</translation>
    </message>
    <message id="d155.1093">
        <source>random order</source>
        <translation>случайный порядок</translation>
    </message>
    <message id="d155.2900">
        <source>Delay</source>
        <translation>Задержка</translation>
    </message>
    <message id="d155.2901">
        <source>sec.</source>
        <translation>сек.</translation>
    </message>
    <message id="d155.2902">
        <source>Range of records:</source>
        <translation>Диапазон записей:</translation>
    </message>
    <message id="d155.2903">
        <source>from</source>
        <translation>с</translation>
    </message>
    <message id="d155.2904">
        <source>to</source>
        <translation>по</translation>
    </message>
    <message id="d155.2905">
        <source>Category:</source>
        <translation>Категория:</translation>
    </message>
    <message id="d158.1097">
        <source>Create &apos;zkrepeat.pdb&apos; from &apos;dtrepeat.ini&apos;</source>
        <translation>Создать &apos;zkrepeat.pdb&apos; из &apos;dtrepeat.ini&apos;</translation>
    </message>
    <message id="d158.1098">
        <source>Pack the data of repeating</source>
        <translation>Упаковать данные повторения</translation>
    </message>
    <message id="d159.0">
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message id="d159.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d159.2">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="d159.1001">
        <source>Red:</source>
        <translation>Красный:</translation>
    </message>
    <message id="d159.1003">
        <source>Green:</source>
        <translation>Зелёный:</translation>
    </message>
    <message id="d159.1005">
        <source>Blue:</source>
        <translation>Синий:</translation>
    </message>
    <message id="d2950.1">
        <source>Pdb-files (*.pdb)</source>
        <translation>Файлы PDB (*.pdb)</translation>
    </message>
</context>
</TS>
