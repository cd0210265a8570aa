<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name></name>
    <message id="s111">
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message id="s128">
        <source>Zorvik

Zorvik


Zorvik.Document
Zorvik Document</source>
        <translation>Zorvik

Zorvik


Zorvik.Document
Zorvik-Dokument</translation>
    </message>
    <message id="s2001">
        <source>1: Select translation 2 </source>
        <translation>1: Übersetzung wählen 2 </translation>
    </message>
    <message id="s2002">
        <source>Score: %d/%d</source>
        <translation>Punkte: %d/%d</translation>
    </message>
    <message id="s2003">
        <source>100% </source>
        <translation>100% </translation>
    </message>
    <message id="s2004">
        <source>Score: -d/d </source>
        <translation>Punkte: -d/d </translation>
    </message>
    <message id="s3001">
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message id="s3002">
        <source>Russian</source>
        <translation>Russisch</translation>
    </message>
    <message id="s3003">
        <source>Phonetic symbols</source>
        <translation>Lautschrift</translation>
    </message>
    <message id="s3004">
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message id="s3005">
        <source>Latvian</source>
        <translation>Lettisch</translation>
    </message>
    <message id="s3006">
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message id="s3007">
        <source>Finnish</source>
        <translation>Finnisch</translation>
    </message>
    <message id="s3008">
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message id="s3009">
        <source>Bulgarian</source>
        <translation>Bulgarisch</translation>
    </message>
    <message id="s3010">
        <source>Czech</source>
        <translation>Tschechisch</translation>
    </message>
    <message id="s3011">
        <source>Danish</source>
        <translation>Dänisch</translation>
    </message>
    <message id="s3012">
        <source>Dutch</source>
        <translation>Niederländisch</translation>
    </message>
    <message id="s3013">
        <source>Estonian</source>
        <translation>Estnisch</translation>
    </message>
    <message id="s3014">
        <source>Faeroese</source>
        <translation>Färöisch</translation>
    </message>
    <message id="s3015">
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message id="s3016">
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message id="s3017">
        <source>Hungarian</source>
        <translation>Ungarisch</translation>
    </message>
    <message id="s3018">
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message id="s3019">
        <source>Norwegian</source>
        <translation>Norwegisch</translation>
    </message>
    <message id="s3020">
        <source>Polish</source>
        <translation>Polnisch</translation>
    </message>
    <message id="s3021">
        <source>Swedish</source>
        <translation>Schwedisch</translation>
    </message>
    <message id="s3022">
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message id="s3023">
        <source>Ukrainian</source>
        <translation>Ukrainisch</translation>
    </message>
    <message id="s3024">
        <source>Turkish</source>
        <translation>Türkisch</translation>
    </message>
    <message id="s3025">
        <source>Kazakh</source>
        <translation>Kasachisch</translation>
    </message>
    <message id="s3026">
        <source>Lithuanian</source>
        <translation>Litauisch</translation>
    </message>
    <message id="s3027">
        <source>Croatian</source>
        <translation>Kroatisch</translation>
    </message>
    <message id="s32772">
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message id="s32777">
        <source>Tools</source>
        <translation>Extras</translation>
    </message>
    <message id="s32781">
        <source>Not to study this word</source>
        <translation>Dieses Wort nicht lernen</translation>
    </message>
    <message id="s32782">
        <source>Zero the statistics of all records
Clean statistics</source>
        <translation>Die Statistik aller Einträge auf null setzen
Statistik löschen</translation>
    </message>
    <message id="s32808">
        <source>Sound repeat</source>
        <translation>Ton wiederholen</translation>
    </message>
    <message id="s32813">
        <source>Mix the records in random order
Random order</source>
        <translation>Die Einträge in zufällige Reihenfolge bringen
Zufällige Reihenfolge</translation>
    </message>
    <message id="s32814">
        <source>Not to study but repeat after</source>
        <translation>Nicht lernen, aber später wiederholen</translation>
    </message>
    <message id="s32818">
        <source>Move records in cycle</source>
        <translation>Einträge im Kreis durchblättern</translation>
    </message>
    <message id="s57648">
        <source>Could not open/create the file</source>
        <translation>Die Datei konnte nicht geöffnet oder angelegt werden</translation>
    </message>
    <message id="s57649">
        <source>Do you delete this record?</source>
        <translation>Diesen Eintrag löschen?</translation>
    </message>
    <message id="s61714">
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.</translation>
    </message>
    <message id="s61716">
        <source>Please enter no more than %1 characters.</source>
        <translation>Bitte geben Sie höchstens %1 Zeichen ein.</translation>
    </message>
    <message id="s64009">
        <source>not defined</source>
        <translation>nicht festgelegt</translation>
    </message>
    <message id="s64010">
        <source>Card</source>
        <translation>Karte</translation>
    </message>
    <message id="s64011">
        <source>Mosaic</source>
        <translation>Mosaik</translation>
    </message>
    <message id="s64012">
        <source>Select translation</source>
        <translation>Übersetzung wählen</translation>
    </message>
    <message id="s64013">
        <source>Guess translation</source>
        <translation>Übersetzung raten</translation>
    </message>
    <message id="s64014">
        <source>Select word</source>
        <translation>Wort wählen</translation>
    </message>
    <message id="s64015">
        <source>Writing</source>
        <translation>Schreiben</translation>
    </message>
    <message id="s64016">
        <source>Guess word</source>
        <translation>Wort raten</translation>
    </message>
    <message id="s64017">
        <source>Audio test</source>
        <translation>Hörtest</translation>
    </message>
    <message id="s64018">
        <source>Audio-Select translation</source>
        <translation>Hören – Übersetzung wählen</translation>
    </message>
    <message id="s64019">
        <source>Audio-Select word</source>
        <translation>Hören – Wort wählen</translation>
    </message>
    <message id="s64020">
        <source>Audio-Writing</source>
        <translation>Hören – Schreiben</translation>
    </message>
    <message id="s64021">
        <source>Make up a sentence</source>
        <translation>Satz bilden</translation>
    </message>
    <message id="s65001">
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message id="s65002">
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message id="s65008">
        <source>Open the dictionary.
Use &apos;File\Open dictionary&apos;</source>
        <translation>Öffnen Sie ein Wörterbuch.
Mit &apos;Datei\Wörterbuch öffnen&apos;</translation>
    </message>
    <message id="s65009">
        <source>There are no words.</source>
        <translation>Es gibt keine Wörter.</translation>
    </message>
    <message id="s65017">
        <source>It is necessary to choose at least one level.</source>
        <translation>Wählen Sie mindestens eine Stufe.</translation>
    </message>
    <message id="s65018">
        <source>Word</source>
        <translation>Wort</translation>
    </message>
    <message id="s65019">
        <source>Transcription</source>
        <translation>Lautschrift</translation>
    </message>
    <message id="s65020">
        <source>Translation</source>
        <translation>Übersetzung</translation>
    </message>
    <message id="s65021">
        <source>The thin red line for the brown fox and lazy dog.</source>
        <translation>Franz jagt im komplett verwahrlosten Taxi quer durch Bayern.</translation>
    </message>
    <message id="s65030">
        <source>All statistics of records will be zeroed. Continue? </source>
        <translation>Die Statistik aller Einträge wird auf null gesetzt. Fortfahren? </translation>
    </message>
    <message id="s65031">
        <source>not</source>
        <translation>keine</translation>
    </message>
    <message id="s65032">
        <source>Prev word</source>
        <translation>Voriges Wort</translation>
    </message>
    <message id="s65033">
        <source>Next word</source>
        <translation>Nächstes Wort</translation>
    </message>
    <message id="s65034">
        <source>Check as studied (-)</source>
        <translation>Als gelernt markieren (-)</translation>
    </message>
    <message id="s65035">
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message id="s65036">
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message id="s65037">
        <source>Change column</source>
        <translation>Spalte wechseln</translation>
    </message>
    <message id="s65038">
        <source>Enter</source>
        <translation>Eingabe</translation>
    </message>
    <message id="s65039">
        <source>Forgot</source>
        <translation>Vergessen</translation>
    </message>
    <message id="s65040">
        <source>Recalled</source>
        <translation>Gewusst</translation>
    </message>
    <message id="s65041">
        <source>Answer</source>
        <translation>Antwort</translation>
    </message>
    <message id="s65042">
        <source>Compare</source>
        <translation>Vergleichen</translation>
    </message>
    <message id="s65043">
        <source>Can not allocate a memory</source>
        <translation>Nicht genug Speicher</translation>
    </message>
    <message id="s65044">
        <source>Editor of words</source>
        <translation>Wörter bearbeiten</translation>
    </message>
    <message id="s65045">
        <source>Virtual Keyboard</source>
        <translation>Bildschirmtastatur</translation>
    </message>
    <message id="s65046">
        <source>Congratulate!</source>
        <translation>Glückwunsch!</translation>
    </message>
    <message id="s65047">
        <source>You have studied all %d words of the dictionary &apos;%s&apos;.</source>
        <translation>Sie haben alle %d Wörter des Wörterbuchs &apos;%s&apos; gelernt.</translation>
    </message>
    <message id="s65048">
        <source>Choose &apos;File\Open dictionary&apos; to continue. You can clear statistics of words (Tools\Zero fill)</source>
        <translation>Wählen Sie &apos;Datei\Wörterbuch öffnen&apos;, um weiterzumachen. Sie können auch die Statistik der Wörter löschen (Extras\Statistik löschen).</translation>
    </message>
    <message id="s65049">
        <source>Language of dictionary</source>
        <translation>Sprache des Wörterbuchs</translation>
    </message>
    <message id="s65050">
        <source>New dictionary</source>
        <translation>Neues Wörterbuch</translation>
    </message>
    <message id="s65052">
        <source>Fonts</source>
        <translation>Schriften</translation>
    </message>
    <message id="s65053">
        <source>Hardware buttons</source>
        <translation>Tasten des Geräts</translation>
    </message>
    <message id="s65054">
        <source>Levels</source>
        <translation>Stufen</translation>
    </message>
    <message id="s65056">
        <source>Language of the interface</source>
        <translation>Sprache der Benutzeroberfläche</translation>
    </message>
    <message id="s65057">
        <source>Other preferences</source>
        <translation>Weitere Einstellungen</translation>
    </message>
    <message id="s65058">
        <source>For editing the dictionary on arabian or hebrew use the program &quot;Zorvik Editor&quot;</source>
        <translation>Wörterbücher in Arabisch oder Hebräisch bearbeiten Sie mit dem Programm &quot;Zorvik Editor&quot;</translation>
    </message>
    <message id="s65060">
        <source>Open dictionary</source>
        <translation>Wörterbuch öffnen</translation>
    </message>
    <message id="s65061">
        <source>The total sum of points should be less %d.
You need to reduce the levels points.</source>
        <translation>Die Summe der Punkte muss kleiner als %d sein.
Verringern Sie die Punkte der Stufen.</translation>
    </message>
    <message id="s65062">
        <source>no category</source>
        <translation>keine Kategorie</translation>
    </message>
    <message id="s65063">
        <source> New value</source>
        <translation> Neuer Wert</translation>
    </message>
    <message id="s65064">
        <source> Edit value</source>
        <translation> Wert ändern</translation>
    </message>
    <message id="s65065">
        <source>Do not create more than 256 categories</source>
        <translation>Es können höchstens 256 Kategorien angelegt werden</translation>
    </message>
    <message id="s65066">
        <source>There is no words in this category.
Use &apos;Options\Levels&apos; and choose another category.</source>
        <translation>In dieser Kategorie gibt es keine Wörter.
Wählen Sie unter &apos;Optionen\Stufen&apos; eine andere Kategorie.</translation>
    </message>
    <message id="s65067">
        <source>You have studied all words of category &apos;%s&apos;.</source>
        <translation>Sie haben alle Wörter der Kategorie &apos;%s&apos; gelernt.</translation>
    </message>
    <message id="s65068">
        <source>Use &apos;Options\Levels&apos; and choose another category.</source>
        <translation>Wählen Sie unter &apos;Optionen\Stufen&apos; eine andere Kategorie.</translation>
    </message>
    <message id="s65070">
        <source>Dictionary notes</source>
        <translation>Notizen zum Wörterbuch</translation>
    </message>
    <message id="s65071">
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message id="s65072">
        <source>You agree to mix records in the random order?</source>
        <translation>Die Einträge in zufällige Reihenfolge bringen?</translation>
    </message>
    <message id="s65073">
        <source>Operation completed.</source>
        <translation>Vorgang abgeschlossen.</translation>
    </message>
    <message id="s65074">
        <source>Record is not found</source>
        <translation>Eintrag nicht gefunden</translation>
    </message>
    <message id="s65075">
        <source>Dictionary profile</source>
        <translation>Wörterbuchprofil</translation>
    </message>
    <message id="s65076">
        <source>Basic profile</source>
        <translation>Grundprofil</translation>
    </message>
    <message id="s65077">
        <source>Audio profile</source>
        <translation>Audioprofil</translation>
    </message>
    <message id="s65085">
        <source>Profiles</source>
        <translation>Profile</translation>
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
        <translation>Profil - %d</translation>
    </message>
    <message id="s65089">
        <source>There has come a time to repeat studied words (%d records).
%s
Do you want to repeat these words?</source>
        <translation>Es ist Zeit, gelernte Wörter zu wiederholen (%d Einträge).
%s
Möchten Sie diese Wörter jetzt wiederholen?</translation>
    </message>
    <message id="s65090">
        <source>Repeating - %s</source>
        <translation>Wiederholung - %s</translation>
    </message>
    <message id="s65091">
        <source>It is necessary to choose at least one profile.</source>
        <translation>Wählen Sie mindestens ein Profil.</translation>
    </message>
    <message id="s65092">
        <source>Please write values of days, hours, minutes for %d repeating.</source>
        <translation>Bitte geben Sie Tage, Stunden und Minuten für die %d. Wiederholung an.</translation>
    </message>
    <message id="s65093">
        <source>You have repeated all words!
Do you want to continue the lesson?</source>
        <translation>Sie haben alle Wörter wiederholt!
Möchten Sie mit der Lektion weitermachen?</translation>
    </message>
    <message id="s65094">
        <source>%d records - %d repeating (after%s)
</source>
        <translation>%d Einträge - %d. Wiederholung (nach%s)
</translation>
    </message>
    <message id="s65095">
        <source> %d days</source>
        <translation> %d Tagen</translation>
    </message>
    <message id="s65096">
        <source> %d hours</source>
        <translation> %d Stunden</translation>
    </message>
    <message id="s65097">
        <source> %d minutes</source>
        <translation> %d Minuten</translation>
    </message>
    <message id="s65098">
        <source>R %d-%d: %s</source>
        <translation>W %d-%d: %s</translation>
    </message>
    <message id="s65099">
        <source>Repeating</source>
        <translation>Wiederholung</translation>
    </message>
    <message id="s65100">
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message id="s65101">
        <source>Records: %d</source>
        <translation>Einträge: %d</translation>
    </message>
    <message id="s65102">
        <source>Learned: %d (%d %%)</source>
        <translation>Gelernt: %d (%d %%)</translation>
    </message>
    <message id="s65106">
        <source>but repeat after</source>
        <translation>aber später wiederholen</translation>
    </message>
    <message id="s65107">
        <source>Check profiles for repeating in form &quot;Options\ Repeating&quot;</source>
        <translation>Prüfen Sie die Profile der Wiederholung unter &quot;Optionen\ Wiederholung&quot;</translation>
    </message>
    <message id="s65108">
        <source>Automoving of words</source>
        <translation>Automatisches Durchblättern</translation>
    </message>
    <message id="s65109">
        <source>Enter the range of records [a,b], where a &lt; b, and b &lt;= %d</source>
        <translation>Geben Sie den Bereich der Einträge [a,b] ein, mit a &lt; b und b &lt;= %d</translation>
    </message>
    <message id="s65110">
        <source>Pronunciation</source>
        <translation>Aussprache</translation>
    </message>
    <message id="s65112">
        <source>&lt;hear and specify true value&gt;</source>
        <translation>&lt;anhören und richtigen Wert angeben&gt;</translation>
    </message>
    <message id="s65113">
        <source>Word: (*Private dictionary)</source>
        <translation>Wort: (*Privates Wörterbuch)</translation>
    </message>
    <message id="s65114">
        <source>Convert &apos;dtrepeat.dat&apos; (old format of repeating system) into &apos;dtrepeat.ini&apos; (new format)?</source>
        <translation>&apos;dtrepeat.dat&apos; (altes Format der Wiederholung) in &apos;dtrepeat.ini&apos; (neues Format) umwandeln?</translation>
    </message>
    <message id="s65115">
        <source>Error of records in repeating system.
Use &quot;Options\ Other&quot;, tap the button &quot;Create &apos;zkrepeat.pdb&apos; from&apos;dtrepeat.ini&apos;&quot;</source>
        <translation>Fehler in den Einträgen der Wiederholung.
Tippen Sie unter &quot;Optionen\ Weitere&quot; auf &quot;&apos;zkrepeat.pdb&apos; aus &apos;dtrepeat.ini&apos; erstellen&quot;</translation>
    </message>
    <message id="s65116">
        <source>General options</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message id="s65117">
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message id="s65118">
        <source>Operation completed.

Backup copy is %s</source>
        <translation>Vorgang abgeschlossen.

Die Sicherungskopie ist %s</translation>
    </message>
    <message id="s65119">
        <source>There has come a time to repeat studied words

Do you want to repeat these words?</source>
        <translation>Es ist Zeit, gelernte Wörter zu wiederholen.

Möchten Sie diese Wörter jetzt wiederholen?</translation>
    </message>
    <message id="s65120">
        <source>It is a low amount of records for the repeating (it must be more 2)</source>
        <translation>Zu wenige Einträge zum Wiederholen (es müssen mehr als 2 sein)</translation>
    </message>
    <message id="s65121">
        <source>Congratulations!</source>
        <translation>Herzlichen Glückwunsch!</translation>
    </message>
    <message id="s65122">
        <source>You studied %d words of dictionary &quot;%s&quot;</source>
        <translation>Sie haben %d Wörter des Wörterbuchs &quot;%s&quot; gelernt</translation>
    </message>
    <message id="s65123">
        <source>Total time of study - %s</source>
        <translation>Gesamte Lernzeit - %s</translation>
    </message>
    <message id="s65124">
        <source>Completed lessons - %d</source>
        <translation>Abgeschlossene Lektionen - %d</translation>
    </message>
    <message id="s65125">
        <source>Average time of answer - %s</source>
        <translation>Mittlere Antwortzeit - %s</translation>
    </message>
    <message id="s65126">
        <source>Negative answers - %d (%5.1f%%)</source>
        <translation>Falsche Antworten - %d (%5.1f%%)</translation>
    </message>
    <message id="s65127">
        <source>%d min. %d sec.</source>
        <translation>%d Min. %d Sek.</translation>
    </message>
    <message id="s66101">
        <source>The help page %s cannot be found.</source>
        <translation>Die Hilfeseite %s wurde nicht gefunden.</translation>
    </message>
    <message id="s66102">
        <source>Help - Zorvik</source>
        <translation>Hilfe - Zorvik</translation>
    </message>
    <message id="s66103">
        <source>The notes file keeps text in the code page of the translation&apos;s language, which cannot hold these characters: %s

Save them as spaces? Choose No to go on editing.</source>
        <translation>Die Notizdatei speichert Text in der Codepage der Übersetzungssprache, die diese Zeichen nicht enthält: %s

Als Leerzeichen speichern? Wählen Sie Nein, um weiter zu bearbeiten.</translation>
    </message>
    <message id="s66104">
        <source>Zorvik cannot use its data folder %s:
%s</source>
        <translation>Zorvik kann seinen Datenordner %s nicht verwenden:
%s</translation>
    </message>
    <message id="s66105">
        <source>Could not find the library of resource</source>
        <translation>Die Bibliothek der Ressourcen wurde nicht gefunden</translation>
    </message>
    <message id="s66200">
        <source>Could not write the file
%s

%s

The file keeps what it held before; the latest changes are not in it.</source>
        <translation>Die Datei konnte nicht geschrieben werden
%s

%s

Die Datei behält ihren bisherigen Inhalt; die letzten Änderungen fehlen darin.</translation>
    </message>
    <message id="s66201">
        <source>Could not read the file
%s

%s

It has been kept as
%s
and replaced by default values.</source>
        <translation>Die Datei konnte nicht gelesen werden
%s

%s

Sie wurde aufbewahrt als
%s
und durch Standardwerte ersetzt.</translation>
    </message>
    <message id="s66202">
        <source>Could not store the answer in the dictionary
%s

%s

The record keeps the points the file holds. Answer again once the file can be written.</source>
        <translation>Die Antwort konnte nicht im Wörterbuch gespeichert werden
%s

%s

Der Eintrag behält die Punkte aus der Datei. Antworten Sie erneut, sobald die Datei beschrieben werden kann.</translation>
    </message>
    <message id="s66203">
        <source>Cannot create register values

Could not write the file
%s

%s</source>
        <translation>Die Einstellungen können nicht gespeichert werden

Die Datei konnte nicht geschrieben werden
%s

%s</translation>
    </message>
    <message id="s66204">
        <source>Could not read the file
%s

%s

It could not be kept aside either; default values are used.</source>
        <translation>Die Datei konnte nicht gelesen werden
%s

%s

Sie konnte auch nicht beiseitegelegt werden; es gelten Standardwerte.</translation>
    </message>
    <message id="s66210">
        <source>The file is damaged.</source>
        <translation>Die Datei ist beschädigt.</translation>
    </message>
    <message id="s66211">
        <source>Another program is changing the file. Try again later.</source>
        <translation>Ein anderes Programm ändert die Datei gerade. Versuchen Sie es später erneut.</translation>
    </message>
    <message id="s66212">
        <source>The file is too large.</source>
        <translation>Die Datei ist zu groß.</translation>
    </message>
    <message id="s66213">
        <source>The file is not a text in a known encoding.</source>
        <translation>Die Datei ist kein Text in einer bekannten Kodierung.</translation>
    </message>
    <message id="s66214">
        <source>Unknown error.</source>
        <translation>Unbekannter Fehler.</translation>
    </message>
    <message id="s66240">
        <source>Could not create the file
%s

%s</source>
        <translation>Die Datei konnte nicht angelegt werden
%s

%s</translation>
    </message>
    <message id="s66241">
        <source>Could not read the file
%s

%s

Learned words are not scheduled for repetition while it cannot be read.</source>
        <translation>Die Datei konnte nicht gelesen werden
%s

%s

Gelernte Wörter werden nicht zur Wiederholung eingeplant, solange sie nicht lesbar ist.</translation>
    </message>
    <message id="s66280">
        <source>The repetition files could not be used:
%s</source>
        <translation>Die Dateien der Wiederholung konnten nicht verwendet werden:
%s</translation>
    </message>
    <message id="s66281">
        <source>Words to repeat</source>
        <translation>Wörter zum Wiederholen</translation>
    </message>
    <message id="s66282">
        <source>%d learned words are due for repetition.</source>
        <translation>%d gelernte Wörter sind zur Wiederholung fällig.</translation>
    </message>
    <message id="s66300">
        <source>The picture of &quot;%s&quot; cannot be shown.
%s

%s</source>
        <translation>Das Bild zu &quot;%s&quot; kann nicht angezeigt werden.
%s

%s</translation>
    </message>
    <message id="s66301">
        <source>The picture is damaged or is not a JPEG picture.</source>
        <translation>Das Bild ist beschädigt oder kein JPEG-Bild.</translation>
    </message>
    <message id="s66302">
        <source>The picture has more pixels than Zorvik shows (36 million).</source>
        <translation>Das Bild hat mehr Pixel, als Zorvik anzeigt (36 Millionen).</translation>
    </message>
    <message id="s66303">
        <source>The picture pack cannot be read.</source>
        <translation>Das Bildpaket kann nicht gelesen werden.</translation>
    </message>
    <message id="s66401">
        <source>The schedule holds as many entries as a dictionary can.</source>
        <translation>Der Plan der Wiederholung enthält so viele Einträge, wie ein Wörterbuch fassen kann.</translation>
    </message>
    <message id="s66402">
        <source>The file does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message id="s66403">
        <source>The file is not open.</source>
        <translation>Die Datei ist nicht geöffnet.</translation>
    </message>
    <message id="s66404">
        <source>Reminders cannot start Zorvik on this computer: there is neither a systemd user service manager nor the &quot;at&quot; command. Due words are announced only while Zorvik runs.</source>
        <translation>Erinnerungen können Zorvik auf diesem Computer nicht starten: Es gibt weder einen systemd-Benutzerdienst noch den Befehl &quot;at&quot;. Fällige Wörter werden nur gemeldet, während Zorvik läuft.</translation>
    </message>
    <message id="s66405">
        <source>The repetition dictionary was not made anew:
%s

%s</source>
        <translation>Das Wörterbuch der Wiederholung wurde nicht neu erstellt:
%s

%s</translation>
    </message>
    <message id="s66406">
        <source>The data of repeating were not packed; the files keep what they held before:
%s

%s</source>
        <translation>Die Daten der Wiederholung wurden nicht gepackt; die Dateien behalten ihren bisherigen Inhalt:
%s

%s</translation>
    </message>
    <message id="s66407">
        <source>The repetition files are in use while words are repeated. End the repetition first (File &gt; Start to repeat words).</source>
        <translation>Die Dateien der Wiederholung werden gerade zum Wiederholen benutzt. Beenden Sie zuerst die Wiederholung (Datei &gt; Wiederholung starten).</translation>
    </message>
    <message id="s66408">
        <source>The repetition files could not be opened, so they can be neither made anew nor packed.</source>
        <translation>Die Dateien der Wiederholung konnten nicht geöffnet werden, daher können sie weder neu erstellt noch gepackt werden.</translation>
    </message>
    <message id="s66500">
        <source>A dictionary cannot hold the character U+0000; it was not inserted.</source>
        <translation>Ein Wörterbuch kann das Zeichen U+0000 nicht enthalten; es wurde nicht eingefügt.</translation>
    </message>
    <message id="s66501">
        <source>The dictionary cannot store these characters as they are: %s

Save them as spaces? Choose No to go on editing.</source>
        <translation>Das Wörterbuch kann diese Zeichen nicht so speichern: %s

Als Leerzeichen speichern? Wählen Sie Nein, um weiter zu bearbeiten.</translation>
    </message>
    <message id="s66502">
        <source>The record was not added to the private dictionary
%s

%s

The private dictionary keeps what it held before.</source>
        <translation>Der Eintrag wurde nicht zum privaten Wörterbuch hinzugefügt
%s

%s

Das private Wörterbuch bleibt, wie es war.</translation>
    </message>
    <message id="s66503">
        <source>No private dictionary has been chosen, so the record cannot be added.

Create a private dictionary now? The record is then added to it.</source>
        <translation>Es wurde kein privates Wörterbuch gewählt, daher kann der Eintrag nicht hinzugefügt werden.

Jetzt ein privates Wörterbuch anlegen? Der Eintrag wird dann hinzugefügt.</translation>
    </message>
    <message id="s66504">
        <source>The private dictionary
%s
cannot be opened:
%s

Create a new private dictionary now? The record is then added to it.</source>
        <translation>Das private Wörterbuch
%s
kann nicht geöffnet werden:
%s

Jetzt ein neues privates Wörterbuch anlegen? Der Eintrag wird dann hinzugefügt.</translation>
    </message>
    <message id="s66505">
        <source>New private dictionary</source>
        <translation>Neues privates Wörterbuch</translation>
    </message>
    <message id="s66506">
        <source>The private dictionary cannot be the dictionary being studied:
%s

Choose another file.</source>
        <translation>Das private Wörterbuch kann nicht das Wörterbuch sein, das gerade gelernt wird:
%s

Wählen Sie eine andere Datei.</translation>
    </message>
    <message id="s66507">
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message id="s66508">
        <source>The private dictionary could not be created
%s

%s</source>
        <translation>Das private Wörterbuch konnte nicht angelegt werden
%s

%s</translation>
    </message>
    <message id="s66509">
        <source>Could not read the file
%s

%s</source>
        <translation>Die Datei konnte nicht gelesen werden
%s

%s</translation>
    </message>
    <message id="s66600">
        <source>A category named &quot;%s&quot; exists already. Choose another name.</source>
        <translation>Eine Kategorie namens „%s“ gibt es schon. Wählen Sie einen anderen Namen.</translation>
    </message>
    <message id="s66601">
        <source>A category needs a name.</source>
        <translation>Eine Kategorie braucht einen Namen.</translation>
    </message>
    <message id="s66602">
        <source>A category name cannot hold line breaks, tabs or other control characters.</source>
        <translation>Ein Kategoriename darf keine Zeilenumbrüche, Tabulatoren oder andere Steuerzeichen enthalten.</translation>
    </message>
    <message id="s66603">
        <source>The category names are stored in the code page of the translation&apos;s language, which cannot hold these characters: %s

Choose a name without them, or change the language of the translations first.</source>
        <translation>Die Kategorienamen werden in der Codepage der Sprache der Übersetzung gespeichert, die diese Zeichen nicht enthält: %s

Wählen Sie einen Namen ohne sie oder ändern Sie zuerst die Sprache der Übersetzungen.</translation>
    </message>
    <message id="m32774">
        <source>&amp;Levels...</source>
        <translation>&amp;Stufen...</translation>
    </message>
    <message id="m32775">
        <source>&amp;Fonts...</source>
        <translation>Sc&amp;hriften...</translation>
    </message>
    <message id="m32782">
        <source>Clean &amp;statistics</source>
        <translation>Statistik &amp;löschen</translation>
    </message>
    <message id="m32785">
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message id="m32786">
        <source>&amp;Buttons...</source>
        <translation>&amp;Tasten...</translation>
    </message>
    <message id="m32789">
        <source>&amp;Editor of words...</source>
        <translation>&amp;Wörter bearbeiten...</translation>
    </message>
    <message id="m32802">
        <source>Fonts</source>
        <translation>Schriften</translation>
    </message>
    <message id="m32805">
        <source>&amp;Language of dictionary...</source>
        <translation>&amp;Sprache des Wörterbuchs...</translation>
    </message>
    <message id="m32806">
        <source>&amp;Language of program...</source>
        <translation>Sprache des &amp;Programms...</translation>
    </message>
    <message id="m32807">
        <source>&amp;General...</source>
        <translation>&amp;Allgemein...</translation>
    </message>
    <message id="m32809">
        <source>S&amp;wap fields</source>
        <translation>Felder &amp;tauschen</translation>
    </message>
    <message id="m32811">
        <source>Dictionary &amp;notes...</source>
        <translation>&amp;Notizen zum Wörterbuch...</translation>
    </message>
    <message id="m32812">
        <source>&amp;Categories...</source>
        <translation>&amp;Kategorien...</translation>
    </message>
    <message id="m32813">
        <source>&amp;Random order</source>
        <translation>&amp;Zufällige Reihenfolge</translation>
    </message>
    <message id="m32815">
        <source>&amp;Repeating...</source>
        <translation>&amp;Wiederholung...</translation>
    </message>
    <message id="m32816">
        <source>&amp;Start to repeat words</source>
        <translation>&amp;Wiederholung starten</translation>
    </message>
    <message id="m32817">
        <source>S&amp;tatistics...</source>
        <translation>S&amp;tatistik...</translation>
    </message>
    <message id="m32818">
        <source>&amp;Automoving of words...</source>
        <translation>&amp;Automatisches Durchblättern...</translation>
    </message>
    <message id="m32821">
        <source>Add to private dictionary...</source>
        <translation>Zum privaten Wörterbuch hinzufügen...</translation>
    </message>
    <message id="m32822">
        <source>&amp;Hide phonetics</source>
        <translation>Lautschrift &amp;ausblenden</translation>
    </message>
    <message id="m32823">
        <source>&amp;Other...</source>
        <translation>W&amp;eitere...</translation>
    </message>
    <message id="m57600">
        <source>&amp;New dictionary...</source>
        <translation>&amp;Neues Wörterbuch...</translation>
    </message>
    <message id="m57601">
        <source>&amp;Open dictionary...</source>
        <translation>Wörterbuch ö&amp;ffnen...</translation>
    </message>
    <message id="m57616">
        <source>Recent File</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message id="m57632">
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
    <message id="m57634">
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message id="m57635">
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message id="m57637">
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message id="m57642">
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message id="m57643">
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message id="m57664">
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message id="m57665">
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message id="d100.0">
        <source>About Zorvik</source>
        <translation>Über Zorvik</translation>
    </message>
    <message id="d100.2900">
        <source>A vocabulary trainer: study a dictionary level by level, then repeat what you learned.</source>
        <translation>Ein Vokabeltrainer: Lernen Sie ein Wörterbuch Stufe für Stufe und wiederholen Sie dann das Gelernte.</translation>
    </message>
    <message id="d110.0">
        <source>Progress of events</source>
        <translation>Fortschritt</translation>
    </message>
    <message id="d110.2">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="d130.0">
        <source>Levels</source>
        <translation>Stufen</translation>
    </message>
    <message id="d130.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d130.2">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="d130.1060">
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message id="d130.2000">
        <source>level name</source>
        <translation>Übung der Stufe</translation>
    </message>
    <message id="d130.2001">
        <source>level points</source>
        <translation>Punkte der Stufe</translation>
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
        <translation>Wörter im Block:</translation>
    </message>
    <message id="d130.2009">
        <source>Correct answer:</source>
        <translation>Richtige Antwort:</translation>
    </message>
    <message id="d130.2010">
        <source>+</source>
        <translation>+</translation>
    </message>
    <message id="d130.2011">
        <source>Wrong: –</source>
        <translation>Falsch: –</translation>
    </message>
    <message id="d130.2012">
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message id="d130.2013">
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message id="d131.0">
        <source>Fonts</source>
        <translation>Schriften</translation>
    </message>
    <message id="d131.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d131.2">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="d131.1001">
        <source>Example:</source>
        <translation>Beispiel:</translation>
    </message>
    <message id="d131.1013">
        <source>Font:</source>
        <translation>Schrift:</translation>
    </message>
    <message id="d131.1014">
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message id="d131.1015">
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message id="d131.1016">
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message id="d131.1017">
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message id="d131.1018">
        <source>Exercise/Regime:</source>
        <translation>Übung/Modus:</translation>
    </message>
    <message id="d131.1019">
        <source>Field:</source>
        <translation>Feld:</translation>
    </message>
    <message id="d131.1098">
        <source>Text Color</source>
        <translation>Textfarbe</translation>
    </message>
    <message id="d131.1099">
        <source>Back Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message id="d131.2100">
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message id="d136.0">
        <source>Hardware buttons</source>
        <translation>Hardwaretasten</translation>
    </message>
    <message id="d136.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d136.2">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="d136.1000">
        <source>Key 1 (F5)</source>
        <translation>Taste 1 (F5)</translation>
    </message>
    <message id="d136.1001">
        <source>Exercise:</source>
        <translation>Übung:</translation>
    </message>
    <message id="d136.1002">
        <source>Key 2 (F6)</source>
        <translation>Taste 2 (F6)</translation>
    </message>
    <message id="d136.1004">
        <source>Key 3 (F7), Left</source>
        <translation>Taste 3 (F7), links</translation>
    </message>
    <message id="d136.1006">
        <source>Key 4 (F8), OK (Enter)</source>
        <translation>Taste 4 (F8), OK (Eingabe)</translation>
    </message>
    <message id="d136.1008">
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message id="d136.1010">
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message id="d136.1024">
        <source>Use hardware buttons</source>
        <translation>Hardwaretasten verwenden</translation>
    </message>
    <message id="d137.0">
        <source>Editor of words</source>
        <translation>Wörter bearbeiten</translation>
    </message>
    <message id="d137.1026">
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message id="d137.1027">
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message id="d137.1028">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="d137.1057">
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message id="d137.1096">
        <source>+ Priv</source>
        <translation>+ Privat</translation>
    </message>
    <message id="d137.65535">
        <source>Search:</source>
        <translation>Suche:</translation>
    </message>
    <message id="d138.1026">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d138.2900">
        <source>Language of study word:</source>
        <translation>Sprache des Lernworts:</translation>
    </message>
    <message id="d138.2901">
        <source>Language of phonetics:</source>
        <translation>Sprache der Lautschrift:</translation>
    </message>
    <message id="d138.2902">
        <source>Language of translation:</source>
        <translation>Sprache der Übersetzung:</translation>
    </message>
    <message id="d139.0">
        <source>Record</source>
        <translation>Eintrag</translation>
    </message>
    <message id="d139.1">
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message id="d139.2">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="d139.1036">
        <source>Translation:</source>
        <translation>Übersetzung:</translation>
    </message>
    <message id="d139.1037">
        <source>Phonetics (comments):</source>
        <translation>Lautschrift (Kommentar):</translation>
    </message>
    <message id="d139.1038">
        <source>Word:</source>
        <translation>Wort:</translation>
    </message>
    <message id="d139.1056">
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message id="d145.1026">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d145.2900">
        <source>Select Language:</source>
        <translation>Sprache wählen:</translation>
    </message>
    <message id="d146.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d146.2">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="d146.1039">
        <source>Use virtual keyboard</source>
        <translation>Bildschirmtastatur verwenden</translation>
    </message>
    <message id="d146.1040">
        <source>Use sound pack</source>
        <translation>Tonpaket verwenden</translation>
    </message>
    <message id="d146.1041">
        <source>Link to a sound pack at repeating</source>
        <translation>Bei der Wiederholung mit dem Tonpaket verknüpfen</translation>
    </message>
    <message id="d146.1079">
        <source>To remind of repeating</source>
        <translation>An die Wiederholung erinnern</translation>
    </message>
    <message id="d146.1094">
        <source>Private dictionary:</source>
        <translation>Privates Wörterbuch:</translation>
    </message>
    <message id="d146.2900">
        <source>after</source>
        <translation>alle</translation>
    </message>
    <message id="d146.2901">
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message id="d146.2902">
        <source>play sound</source>
        <translation>Ton abspielen</translation>
    </message>
    <message id="d146.2903">
        <source>Don’t remind</source>
        <translation>Nicht erinnern von</translation>
    </message>
    <message id="d146.2904">
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message id="d146.2905">
        <source>Pdb-files (*.pdb)</source>
        <translation>Pdb-Dateien (*.pdb)</translation>
    </message>
    <message id="d147.1040">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="d147.2900">
        <source>My Device</source>
        <translation>Mein Gerät</translation>
    </message>
    <message id="d147.2901">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="d147.2902">
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message id="d149.1">
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message id="d149.2">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="d150.0">
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message id="d150.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d150.1052">
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message id="d150.1053">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="d150.1054">
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message id="d150.1055">
        <source>Clean statistics</source>
        <translation>Statistik löschen</translation>
    </message>
    <message id="d150.1056">
        <source>Random order</source>
        <translation>Zufällige Reihenfolge</translation>
    </message>
    <message id="d151.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d151.2">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="d152.0">
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message id="d152.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d152.1052">
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message id="d152.1053">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="d152.1054">
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message id="d153.1063">
        <source>Use repeating of words</source>
        <translation>Wörter wiederholen</translation>
    </message>
    <message id="d153.2900">
        <source>Profile of repeating</source>
        <translation>Profil der Wiederholung</translation>
    </message>
    <message id="d153.2901">
        <source>Repeat after</source>
        <translation>Wiederholen nach</translation>
    </message>
    <message id="d153.2902">
        <source>day</source>
        <translation>Tage</translation>
    </message>
    <message id="d153.2903">
        <source>hour</source>
        <translation>Std.</translation>
    </message>
    <message id="d153.2904">
        <source>min</source>
        <translation>Min.</translation>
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
        <translation>Abbrechen</translation>
    </message>
    <message id="d155.1063">
        <source>only not studied words</source>
        <translation>nur nicht gelernte Wörter</translation>
    </message>
    <message id="d155.1084">
        <source>Full flashcard</source>
        <translation>Ganze Karteikarte</translation>
    </message>
    <message id="d155.1085">
        <source>Word before translation</source>
        <translation>Wort vor Übersetzung</translation>
    </message>
    <message id="d155.1086">
        <source>Translation before word</source>
        <translation>Übersetzung vor Wort</translation>
    </message>
    <message id="d155.1090">
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message id="d155.1093">
        <source>random order</source>
        <translation>zufällige Reihenfolge</translation>
    </message>
    <message id="d155.2900">
        <source>Delay</source>
        <translation>Pause</translation>
    </message>
    <message id="d155.2901">
        <source>sec.</source>
        <translation>Sek.</translation>
    </message>
    <message id="d155.2902">
        <source>Range of records:</source>
        <translation>Bereich der Einträge:</translation>
    </message>
    <message id="d155.2903">
        <source>from</source>
        <translation>von</translation>
    </message>
    <message id="d155.2904">
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message id="d155.2905">
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message id="d158.1097">
        <source>Create &apos;zkrepeat.pdb&apos; from &apos;dtrepeat.ini&apos;</source>
        <translation>&apos;zkrepeat.pdb&apos; aus &apos;dtrepeat.ini&apos; erstellen</translation>
    </message>
    <message id="d158.1098">
        <source>Pack the data of repeating</source>
        <translation>Daten der Wiederholung packen</translation>
    </message>
    <message id="d159.0">
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message id="d159.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="d159.2">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="d159.1001">
        <source>Red:</source>
        <translation>Rot:</translation>
    </message>
    <message id="d159.1003">
        <source>Green:</source>
        <translation>Grün:</translation>
    </message>
    <message id="d159.1005">
        <source>Blue:</source>
        <translation>Blau:</translation>
    </message>
    <message id="d2950.1">
        <source>Pdb-files (*.pdb)</source>
        <translation>Pdb-Dateien (*.pdb)</translation>
    </message>
</context>
</TS>
