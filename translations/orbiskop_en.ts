<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Eingabe</name>
    <message>
        <source>Eingabe</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Abbruch des Programmes</source>
        <translation>Ends the program</translation>
    </message>
</context>
<context>
    <name>ErrorReason</name>
    <message>
        <source>keine Berechtigung</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>das Dateisystem ist schreibgeschützt</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>der Datenträger ist voll</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>das Speicherkontingent (Quota) ist ausgeschöpft</source>
        <translation>the disk quota is used up</translation>
    </message>
    <message>
        <source>der Name gehört einem Ordner</source>
        <translation>the name belongs to a folder</translation>
    </message>
    <message>
        <source>der Ordner oder die Datei fehlt</source>
        <translation>the folder or the file does not exist</translation>
    </message>
    <message>
        <source>ein Teil des Pfades ist kein Ordner</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>der Name ist zu lang</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>zu viele symbolische Verknüpfungen im Pfad</source>
        <translation>too many symbolic links in the path</translation>
    </message>
    <message>
        <source>zu viele Verknüpfungen</source>
        <translation>too many links</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler des Datenträgers</source>
        <translation>input/output error of the disk</translation>
    </message>
    <message>
        <source>die Datei würde zu groß</source>
        <translation>the file would become too large</translation>
    </message>
    <message>
        <source>eine Datei dieses Namens gibt es schon</source>
        <translation>a file of this name exists already</translation>
    </message>
    <message>
        <source>die Datei ist in Benutzung</source>
        <translation>the file is in use</translation>
    </message>
    <message>
        <source>zu viele offene Dateien</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>das Gerät ist nicht vorhanden</source>
        <translation>the device does not exist</translation>
    </message>
    <message>
        <source>der Name ist hier nicht erlaubt</source>
        <translation>the name is not allowed here</translation>
    </message>
    <message>
        <source>zu wenig Speicher</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>Systemfehler %1 (%2)</source>
        <translation>system error %1 (%2)</translation>
    </message>
    <message>
        <source>Die Datei „%1“ kann nicht %2 werden: %3 (im Ordner „%4“).</source>
        <translation>The file “%1” cannot be %2: %3 (in the folder “%4”).</translation>
    </message>
    <message>
        <source>der Name gehört einem Gerät, nicht einer Datei</source>
        <translation>the name belongs to a device, not to a file</translation>
    </message>
    <message>
        <source>der Name gehört einer benannten Pipe (FIFO), nicht einer Datei</source>
        <translation>the name belongs to a named pipe (FIFO), not to a file</translation>
    </message>
    <message>
        <source>der Name gehört einem Socket, nicht einer Datei</source>
        <translation>the name belongs to a socket, not to a file</translation>
    </message>
    <message>
        <source>der Name gehört keiner gewöhnlichen Datei</source>
        <translation>the name belongs to no regular file</translation>
    </message>
    <message>
        <source>geschrieben</source>
        <translation>written</translation>
    </message>
    <message>
        <source>gelesen</source>
        <translation>read</translation>
    </message>
    <message>
        <source>angelegt</source>
        <translation>created</translation>
    </message>
    <message>
        <source>gespeichert</source>
        <translation>saved</translation>
    </message>
</context>
<context>
    <name>FensterGraf</name>
    <message>
        <source>--zoom %1 ist für diesen Bildschirm (%2 × %3) zu groß: das Bild wäre nur %4 × %5 Bildpunkte groß, es braucht mindestens %6 × %7. Die größte Vergrößerung für diesen Bildschirm ist --zoom %8.</source>
        <translation>--zoom %1 is too large for this screen (%2 × %3): the picture would be only %4 × %5 pixels, it needs at least %6 × %7. The largest zoom for this screen is --zoom %8.</translation>
    </message>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>GIF</name>
    <message>
        <source>%1 wird nicht geschrieben: das Rechteck von (%2, %3) bis (%4, %5) ist leer.</source>
        <translation>%1 is not written: the rectangle from (%2, %3) to (%4, %5) is empty.</translation>
    </message>
    <message>
        <source>Die Datei „%1“</source>
        <translation>The file “%1”</translation>
    </message>
    <message>
        <source>Das Bild</source>
        <translation>The picture</translation>
    </message>
</context>
<context>
    <name>Headless</name>
    <message>
        <source>Es fehlt der Name der Datei, in die geschrieben werden soll.</source>
        <translation>The name of the file to write is missing.</translation>
    </message>
    <message>
        <source>Für ein Bild von %1 × %2 Bildpunkten reicht der Speicher nicht.</source>
        <translation>There is not enough memory for a picture of %1 × %2 pixels.</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Die Texte der Sprache „%1“ fehlen diesem Programm; es spricht Deutsch.</source>
        <translation>The texts of the language “%1” are missing from this program; it speaks German.</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>eine ganze Zahl von %1 bis %2</source>
        <translation>a whole number from %1 to %2</translation>
    </message>
    <message>
        <source>eine ganze Zahl von 0 bis %1</source>
        <translation>a whole number from 0 to %1</translation>
    </message>
    <message>
        <source>eine ganze Zahl von 1 bis %1</source>
        <translation>a whole number from 1 to %1</translation>
    </message>
    <message>
        <source>eine Zahl von Millisekunden von %1 bis %2 (GIF zählt Hundertstelsekunden, weniger als 2 spielen Betrachter als 10 ab)</source>
        <translation>a number of milliseconds from %1 to %2 (GIF counts hundredths of a second, viewers play less than 2 as 10)</translation>
    </message>
    <message>
        <source>BREITExHÖHE, von %1x%2 bis %3x%3 Bildpunkte, zum Beispiel 1920x1080</source>
        <translation>WIDTHxHEIGHT, from %1x%2 to %3x%3 pixels, for example 1920x1080</translation>
    </message>
    <message>
        <source>einen Dateinamen, zum Beispiel bahn.gif</source>
        <translation>a file name, for example orbit.gif</translation>
    </message>
    <message>
        <source>de (Deutsch) oder en (Englisch)</source>
        <translation>de (German) or en (English)</translation>
    </message>
    <message>
        <source>%1 ist keine Option dieses Programms; eine Übersicht gibt orbiskop --help.</source>
        <translation>%1 is not an option of this program; orbiskop --help lists them.</translation>
    </message>
    <message>
        <source>Nur eine Exzentrizität ist erlaubt, %1 ist zu viel (nach %2).</source>
        <translation>Only one eccentricity is allowed, %1 is one too many (after %2).</translation>
    </message>
    <message>
        <source>Nach %1 fehlt der Wert.</source>
        <translation>The value after %1 is missing.</translation>
    </message>
    <message>
        <source>%1 nimmt keinen Wert, %2 ist falsch.</source>
        <translation>%1 takes no value, %2 is wrong.</translation>
    </message>
    <message>
        <source>%1 ist mehrfach angegeben.</source>
        <translation>%1 is given more than once.</translation>
    </message>
    <message>
        <source>Nach %1 fehlt der Wert: %1 verlangt %2.</source>
        <translation>The value after %1 is missing: %1 takes %2.</translation>
    </message>
    <message>
        <source>--picture und --animation schließen einander aus: es wird entweder ein Bild oder eine Animation geschrieben.</source>
        <translation>--picture and --animation exclude each other: either a picture or an animation is written.</translation>
    </message>
    <message>
        <source>%1 verlangt %2, nicht %3.</source>
        <translation>%1 takes %2, not %3.</translation>
    </message>
    <message>
        <source>%1 gilt nur zusammen mit --picture DATEI oder --animation DATEI.</source>
        <translation>%1 only works together with --picture FILE or --animation FILE.</translation>
    </message>
    <message>
        <source>%1 gilt nur zusammen mit --animation DATEI.</source>
        <translation>%1 only works together with --animation FILE.</translation>
    </message>
    <message>
        <source>%1 gilt nur für den Bildschirm, nicht für eine Datei; die Größe der Datei gibt --size an.</source>
        <translation>%1 only works on the screen, not for a file; the file&apos;s size is given by --size.</translation>
    </message>
    <message>
        <source>Ungültige Exzentrizität %1: erwartet wird eine Zahl mit -1 &lt; e &lt; 1, zum Beispiel 0.5 oder 0,5.</source>
        <translation>Invalid eccentricity %1: expected is a number with -1 &lt; e &lt; 1, for example 0.5 or 0,5.</translation>
    </message>
    <message>
        <source>Die Exzentrizität %1 liegt so nahe bei %2, dass sie als Zahl auf %2 gerundet wird; erwartet wird eine Zahl mit -1 &lt; e &lt; 1.</source>
        <translation>The eccentricity %1 is so close to %2 that as a number it is rounded to %2; expected is a number with -1 &lt; e &lt; 1.</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>einen Ordner, zum Beispiel Physik/Kepler</source>
        <translation>a folder, for example physics/kepler</translation>
    </message>
    <message>
        <source>%1 gilt nur für das Fenster, nicht für eine Datei; wohin die Datei geht, sagt ihr Name.</source>
        <translation>%1 applies to the window only, not to a file; where the file goes, its name says.</translation>
    </message>
    <message>
        <source>--folder und --pictures-folder schließen einander aus: Infotext und Bilder kommen aus einem Ordner.</source>
        <translation>--folder and --pictures-folder exclude each other: info text and pictures come from one folder.</translation>
    </message>
    <message>
        <source>die Nummer eines Bildschirms (1 ist der Hauptbildschirm) oder seinen Namen, zum Beispiel HDMI-1</source>
        <translation>the number of a screen (1 is the primary screen) or its name, for example HDMI-1</translation>
    </message>
    <message>
        <source>Aufruf: orbiskop [OPTIONEN] [EXZENTRIZITÄT]
        orbiskop --picture DATEI.gif [--steps N] [--size BxH] [--compare]
                 [--areas] [--velocity] [EXZENTRIZITÄT]
        orbiskop --animation DATEI.gif [--steps N] [--every K] [--size BxH]
                 [--compare] [--areas] [--velocity] [--delay MS] [EXZENTRIZITÄT]

Zeigt einen Planeten auf einer Keplerellipse um die Sonne, zeichnet seine Bahn und
ab dem zweiten Umlauf alle 1/20 Umlauf einen Fahrstrahl (Flächensatz).

  EXZENTRIZITÄT      Zahl mit -1 &lt; e &lt; 1, mit Punkt oder Komma (0.5 oder 0,5);
                     ohne sie fragt das Programm danach (Vorgabe 0.5). Eine
                     negative Zahl wie -0.5 ist eine Exzentrizität, keine Option.
                     Statt der Zahl auch der Name eines Himmelskörpers, deutsch
                     oder englisch, groß oder klein geschrieben: Merkur/Mercury,
                     Venus, Erde/Earth, Mars, Ceres, Jupiter, Saturn, Uranus,
                     Neptun/Neptune, Pluto, Eris, Halley (Halleyscher Komet);
                     die Beschriftung zeigt dann Wert und Namen.
  --areas            färbt die Flächen, die der Fahrstrahl überstreicht, vom ersten
                     Schritt an: je 1/20 Umlauf eine Fläche, abwechselnd in zwei
                     hellen Farben (Flächensatz). Auf dem Bildschirm und mit
                     --picture oder --animation.
  --velocity         zeichnet am Planeten einen Pfeil in die Richtung, in die er
                     sich bewegt, so lang, wie er schnell ist: am
                     sonnennächsten Punkt 1/8 der Bildhöhe. Auf dem Bildschirm
                     und mit --picture oder --animation.

Auf dem Bildschirm:
  --zoom N           Vergrößerung, ganze Zahl von 1 bis 8: jeder Bildpunkt des
                     Bildes wird zu N x N Bildpunkten des Bildschirms, scharf.
                     Ohne die Option gilt N = max(1, Bildschirmhöhe / 1000,
                     abgerundet), höchstens 8: 1920x1080 gibt 1, 3840x2160
                     gibt 2.
                     Das Bild bleibt mindestens 320x240 groß: ein N, das es
                     kleiner machte, wird abgelehnt (bei 1920x1080 ab 5).
                     --zoom 1 zeigt die volle Auflösung.
  --screen N         der Bildschirm, auf dem das Bild erscheint, etwa ein Beamer,
                     der den Desktop erweitert: 1 ist der Hauptbildschirm, 2 der
                     nächste; auch sein Name, wie ihn das System nennt (etwa
                     HDMI-1). Einen Bildschirm, den es nicht gibt, lehnt das
                     Programm ab und nennt die vorhandenen.
  --no-notices       keine Hinweise auf dem Bildschirm (wie „Bild gespeichert: …“
                     oder „Pause …“), etwa für Aufnahmen.
  --folder ORDNER    Infotext und Bilder in ORDNER statt im aktuellen Ordner;
                     fehlt er, wird er beim ersten Bild angelegt.
  --pictures-folder  Infotext und Bilder im Unterordner Orbiskop des
                     Bilderordners (so startet der Menüeintrag das Programm).

Ohne Bildschirm (braucht keine Anzeige, öffnet kein Fenster):
  --picture DATEI    schreibt das Bild nach N Schritten als GIF-Datei (GIF87a),
                     so, wie es der Bildschirm zeigt, aber ohne die Zeile der
                     Tasten (die Beschriftung bleibt), und endet.
  --animation DATEI  schreibt den Lauf als animierte GIF-Datei (GIF89a, in
                     Endlosschleife), ebenso ohne die Zeile der Tasten, und
                     endet.
  --steps N          Anzahl der Schritte, 0 bis 1000000 (Vorgabe 800, zwei
                     Umläufe; ein Umlauf hat 400 Schritte).
  --size BxH         Größe in Bildpunkten, 320x240 bis 65535x65535
                     (Vorgabe 1920x1080).
  --compare          mit dem Vergleichskörper auf der Kreisbahn.
  --every K          nur --animation: ein Bild alle K Schritte, 1 bis 1000000
                     (Vorgabe 2); das erste zeigt den Start, das letzte den
                     letzten Schritt.
  --delay MS         nur --animation: Dauer eines Bildes in Millisekunden, 20 bis
                     655350 (Vorgabe 40); GIF zählt Hundertstelsekunden, auf die
                     nächste gerundet.
  Mit --picture oder --animation werden --zoom und --screen abgelehnt (die Größe
  gibt --size), und --no-notices ist ohne Wirkung: Hinweise stehen nie in einem
  Bild.

  --lang SPRACHE     Sprache der Texte: de (Deutsch) oder en (Englisch). Ohne
                     die Option gilt die erste der Sprachen des Systems
                     (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), die eine von beiden
                     ist, sonst Deutsch.
  --help, -h         diese Hilfe zeigen
  --version          die Version zeigen
  --                 alles Weitere ist keine Option
  Dazu die Fenster-Optionen von Qt, etwa -platform NAME oder -display ANZEIGE.

Optionen dürfen vor oder nach der Exzentrizität stehen; ihr Wert folgt nach einem
Leerzeichen oder nach = (--zoom 2 oder --zoom=2).

Tasten: p Pause (eine beliebige Taste macht weiter), e Einzelschritt ein/aus
(dann macht jede Taste einen Schritt), s Bild speichern (orbiskop01.gif,
orbiskop02.gif, … im aktuellen Ordner; im Ordner von --folder oder
--pictures-folder nach der höchsten Nummer, die dort schon liegt), Pfeil links
langsamer, Pfeil rechts schneller, Esc neue Eingabe, Strg+C (auf dem Bildschirm
„Ctrl C“) Programmende. In der Eingabe beendet Esc oder „Abbruch“ das Programm.

Infotext: Liegt in diesem Ordner eine Datei orbiskop.txt (UTF-8 oder
Windows-1252), zeigt das Programm sie vor den Fragen oben auf dem Bildschirm,
so weit der Bildschirm reicht.

Rückgabewert: 0 fertig; 1 keine Anzeige erreichbar, zu wenig Speicher, oder das
Schreiben der Datei scheiterte, nachdem es begonnen hatte; 2 abgelehnt, bevor
etwas entstand: falscher Aufruf (unbekannte Option, falscher Wert) oder ein
Dateiname, der keine Datei werden kann (der Ordner fehlt, keine Berechtigung,
schreibgeschütztes Dateisystem, der Name gehört einem Ordner, Gerät, einer Pipe
oder ist zu lang); 128+N beendet durch das Signal N (Strg+C im Terminal 130),
die angefangene Datei ist dann entfernt, eine frühere unverändert.
</source>
        <translation>Usage: orbiskop [OPTIONS] [ECCENTRICITY]
       orbiskop --picture FILE.gif [--steps N] [--size WxH] [--compare]
                [--areas] [--velocity] [ECCENTRICITY]
       orbiskop --animation FILE.gif [--steps N] [--every K] [--size WxH]
                [--compare] [--areas] [--velocity] [--delay MS] [ECCENTRICITY]

Shows a planet on a Kepler ellipse around the sun, draws its path and, from the
second revolution on, a radius line every 1/20 revolution (law of equal areas).

  ECCENTRICITY       number with -1 &lt; e &lt; 1, with a point or a comma (0.5 or
                     0,5); without it the program asks for it (default 0.5). A
                     negative number such as -0.5 is an eccentricity, not an
                     option. Instead of the number, the name of a body, in
                     English or German, in any case: Mercury/Merkur, Venus,
                     Earth/Erde, Mars, Ceres, Jupiter, Saturn, Uranus,
                     Neptune/Neptun, Pluto, Eris, Halley (Halley&apos;s Comet);
                     the label then shows the value and the name.
  --areas            fills the areas the radius vector sweeps, from the first
                     step on: one patch each 1/20 revolution, in two pale
                     colors by turns (law of equal areas). On the screen and
                     with --picture or --animation.
  --velocity         draws an arrow at the planet in its direction of motion, as
                     long as the planet is fast: 1/8 of the picture&apos;s height at
                     the point nearest the sun. On the screen and with
                     --picture or --animation.

On the screen:
  --zoom N           zoom, a whole number from 1 to 8: every pixel of the
                     picture becomes N x N pixels of the screen, sharp.
                     Without the option N = max(1, screen height / 1000,
                     rounded down), at most 8: 1920x1080 gives 1, 3840x2160
                     gives 2.
                     The picture stays at least 320x240: an N that would make
                     it smaller is refused (at 1920x1080 from 5 on).
                     --zoom 1 shows the full resolution.
  --screen N         the screen the picture appears on, such as a projector that
                     extends the desktop: 1 is the primary screen, 2 the next;
                     also its name as the system calls it (such as HDMI-1). A
                     screen that does not exist is refused, naming those there
                     are.
  --no-notices       no notices on the screen (such as &quot;Picture saved: ...&quot; or
                     &quot;Paused ...&quot;), for recordings.
  --folder DIR       info text and pictures in DIR instead of the current
                     folder; a missing one is made with the first picture.
  --pictures-folder  info text and pictures in the subfolder Orbiskop of the
                     pictures folder (so the menu entry starts the program).

Without a screen (needs no display, opens no window):
  --picture FILE     writes the picture after N steps as a GIF file (GIF87a),
                     as the screen shows it but without the line of keys (the
                     label stays), and ends.
  --animation FILE   writes an animation of the run as a GIF file (GIF89a,
                     looping), also without the line of keys, and ends.
  --steps N          number of steps, 0 to 1000000 (default 800, two
                     revolutions; one revolution has 400 steps).
  --size WxH         size in pixels, 320x240 to 65535x65535
                     (default 1920x1080).
  --compare          with the comparison body on its circular orbit.
  --every K          --animation only: a frame every K steps, 1 to 1000000
                     (default 2); the first shows the start, the last the
                     last step.
  --delay MS         --animation only: time per frame in milliseconds, 20 to
                     655350 (default 40); GIF counts hundredths of a second,
                     rounded to the nearest.
  With --picture or --animation, --zoom and --screen are refused (the size is
  given by --size), and --no-notices has no effect: notices are never part of a
  picture.

  --lang LANGUAGE    language of the texts: de (German) or en (English).
                     Without the option the first of the system&apos;s languages
                     (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) that is one of
                     the two, otherwise German.
  --help, -h         show this help
  --version          show the version
  --                 nothing after it is an option
  Also Qt&apos;s window options, such as -platform NAME or -display DISPLAY.

Options may stand before or after the eccentricity; a value follows after a
blank or after = (--zoom 2 or --zoom=2).

Keys: p pause (any key continues), e single steps on/off (then every key makes
one step), s save the picture (orbiskop01.gif, orbiskop02.gif, ... in the
current folder; in that of --folder or --pictures-folder after the highest
number already there), left arrow slower, right arrow faster, Esc new input,
Ctrl+C end. In the input, Esc or &quot;Cancel&quot; ends the program.

Info text: if there is a file orbiskop.txt in this folder (UTF-8 or
Windows-1252), the program shows it at the top of the screen before the
questions, as far as the screen reaches.

Exit status: 0 done; 1 no display reachable, not enough memory, or writing the
file failed after it had begun; 2 refused before anything was made: a wrong
command line (unknown option, wrong value) or a file name that cannot become a
file (the folder is missing, no permission, a read-only file system, the name
belongs to a folder, device or pipe, or is too long); 128+N ended by signal N
(Ctrl+C in a terminal 130), the unfinished file then removed, an earlier one
unchanged.
</translation>
    </message>
    <message>
        <source>%1 ist keine Angabe dieser Seite; sie kennt e (die Exzentrizität), %2, zum Beispiel ?e=0.7&amp;lang=en.</source>
        <translation>%1 is not a setting of this page; it knows e (the eccentricity), %2, for example ?e=0.7&amp;lang=en.</translation>
    </message>
    <message>
        <source>%1 und %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Die Ausgabe lässt sich nicht schreiben: %1.</source>
        <translation>The output cannot be written: %1.</translation>
    </message>
</context>
<context>
    <name>OrbitScene</name>
    <message>
        <source> &quot;p&quot;: Pause, &quot;e&quot;: Einzelschritt, &quot;Esc&quot;: neue Eingabe, &quot;Ctrl C&quot;: Abbruch</source>
        <translation> &quot;p&quot;: pause, &quot;e&quot;: step, &quot;Esc&quot;: new input, &quot;Ctrl C&quot;: end</translation>
    </message>
    <message>
        <source>Exzentrizität = </source>
        <translation>Eccentricity = </translation>
    </message>
</context>
<context>
    <name>PageTexts</name>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Einzelschritt</source>
        <translation>Single step</translation>
    </message>
    <message>
        <source>Langsamer</source>
        <translation>Slower</translation>
    </message>
    <message>
        <source>Schneller</source>
        <translation>Faster</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Neue Eingabe</source>
        <translation>New input</translation>
    </message>
    <message>
        <source>Infotext wählen</source>
        <translation>Choose info text</translation>
    </message>
    <message>
        <source>Animation speichern</source>
        <translation>Save animation</translation>
    </message>
    <message>
        <source>Vollbild</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Orbiskop ist beendet.</source>
        <translation>Orbiskop has ended.</translation>
    </message>
    <message>
        <source>Neu laden (F5) oder die Schaltfläche startet es wieder.</source>
        <translation>Reloading the page (F5) or the button starts it again.</translation>
    </message>
    <message>
        <source>Neu starten</source>
        <translation>Start again</translation>
    </message>
    <message>
        <source>So startet Orbiskop nicht:</source>
        <translation>Orbiskop does not start like this:</translation>
    </message>
    <message>
        <source>Die Animation wird berechnet …</source>
        <translation>Making the animation …</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Schritt %1 von %2 (%3 %)</source>
        <translation>Step %1 of %2 (%3 %)</translation>
    </message>
    <message>
        <source>Schritt %1 von %2 (%3 %), noch %4</source>
        <translation>Step %1 of %2 (%3 %), %4 left</translation>
    </message>
</context>
<context>
    <name>QtMessages</name>
    <message>
        <source>(%1 weitere Meldungen von Qt)</source>
        <translation>(%1 more messages from Qt)</translation>
    </message>
</context>
<context>
    <name>RunControl</name>
    <message>
        <source> Exzentrizität der Ellipse (0&lt;=ex&lt;1!) = </source>
        <translation> Eccentricity of the ellipse (0&lt;=ex&lt;1!) = </translation>
    </message>
    <message>
        <source>Soll mit kreisförmiger Bahn verglichen werden (j/n) ?</source>
        <translation>Compare with a circular orbit (y/n) ?</translation>
    </message>
    <message>
        <source>jJ</source>
        <extracomment>The letters that answer the comparison question with yes; j stays, a German habit.</extracomment>
        <translation>yYjJ</translation>
    </message>
    <message>
        <source>Einzelschritt ein – jede Taste ein Schritt</source>
        <translation>Single steps on – each key makes one step</translation>
    </message>
    <message>
        <source>Einzelschritt aus</source>
        <translation>Single steps off</translation>
    </message>
    <message>
        <source>Wartezeit je Schritt: %1 ms</source>
        <translation>Delay per step: %1 ms</translation>
    </message>
    <message>
        <source>Pause – weiter mit einer beliebigen Taste</source>
        <translation>Paused – press any key to continue</translation>
    </message>
    <message>
        <source>Bild gespeichert: </source>
        <translation>Picture saved: </translation>
    </message>
</context>
<context>
    <name>RunTime</name>
    <message>
        <source>Der Arbeitsspeicher reicht nicht aus.</source>
        <translation>There is not enough memory.</translation>
    </message>
    <message>
        <source>Eine Größe übersteigt, was der Arbeitsspeicher fassen kann.</source>
        <translation>A size exceeds what memory can hold.</translation>
    </message>
    <message>
        <source>Ein Aufruf des Systems ist fehlgeschlagen: %1.</source>
        <translation>A call to the system failed: %1.</translation>
    </message>
    <message>
        <source>Unerwarteter Fehler im Programm (%1).</source>
        <translation>Unexpected error in the program (%1).</translation>
    </message>
</context>
<context>
    <name>Screens</name>
    <message>
        <source>%1 %2 (%3 × %4, Hauptbildschirm)</source>
        <translation>%1 %2 (%3 × %4, primary screen)</translation>
    </message>
    <message>
        <source>%1 %2 (%3 × %4)</source>
        <translation>%1 %2 (%3 × %4)</translation>
    </message>
    <message>
        <source>keinen</source>
        <translation>none</translation>
    </message>
    <message>
        <source>--screen %1: diesen Bildschirm gibt es nicht. Es gibt: %2. Gewählt wird mit der Nummer (1 ist der Hauptbildschirm) oder mit dem Namen.</source>
        <translation>--screen %1: there is no such screen. There are: %2. A screen is chosen by its number (1 is the primary screen) or by its name.</translation>
    </message>
</context>
<context>
    <name>WindowFailure</name>
    <message>
        <source>%1 ist nicht gesetzt</source>
        <translation>%1 is not set</translation>
    </message>
    <message>
        <source>Die Fensterplattform %1 (von -platform) gibt es nicht; vorhanden sind: %2. Ein Bild ohne Bildschirm schreibt orbiskop --picture DATEI.gif.</source>
        <translation>There is no window platform %1 (from -platform); there are: %2. To write a picture without a screen: orbiskop --picture FILE.gif.</translation>
    </message>
    <message>
        <source>Die Fensterplattform %1 (von QT_QPA_PLATFORM) gibt es nicht; vorhanden sind: %2. Ein Bild ohne Bildschirm schreibt orbiskop --picture DATEI.gif.</source>
        <translation>There is no window platform %1 (from QT_QPA_PLATFORM); there are: %2. To write a picture without a screen: orbiskop --picture FILE.gif.</translation>
    </message>
    <message>
        <source>Die Fensterplattform %1 gibt es nicht. Ein Bild ohne Bildschirm schreibt orbiskop --picture DATEI.gif.</source>
        <translation>There is no window platform %1. To write a picture without a screen: orbiskop --picture FILE.gif.</translation>
    </message>
    <message>
        <source>Keine Anzeige erreichbar: das Fenster kann nicht geöffnet werden (%1). Ein Bild ohne Bildschirm schreibt orbiskop --picture DATEI.gif.</source>
        <translation>No display reachable: the window cannot be opened (%1). To write a picture without a screen: orbiskop --picture FILE.gif.</translation>
    </message>
    <message>
        <source>Die Anzeige hat eine Farbtiefe von %1 Bit je Pixel; das Fenster braucht mindestens %2 Bit. Ein Bild ohne Bildschirm schreibt orbiskop --picture DATEI.gif.</source>
        <translation>The display has a color depth of %1 bits per pixel; the window needs at least %2 bits. To write a picture without a screen: orbiskop --picture FILE.gif.</translation>
    </message>
    <message>
        <source>Die Verbindung zur Anzeige ist abgebrochen: der X-Server oder der Compositor läuft nicht mehr. Das Programm endet.</source>
        <translation>The connection to the display broke off: the X server or the compositor is no longer running. The program ends.</translation>
    </message>
</context>
<context>
    <name>WorldCoordinates</name>
    <message>
        <source>Gleitkommadivision durch Null</source>
        <translation>Floating-point division by zero</translation>
    </message>
</context>
</TS>
