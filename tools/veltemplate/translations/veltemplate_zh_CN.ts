<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>VelCheckCommand</name>
    <message>
        <source>Add a table of the vocabulary words that the checked types use and never use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check the types of a template collection (all, or those named) and print one diagnostic per line, as FILE:LINE:COLUMN: error|warning: TYPE: message, then a summary line. Exit status 1 when there is an error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Template collection (XML).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The type ids to check (default: every type).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no problems</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>Separates the counts of the summary line.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelDiagnostic</name>
    <message>
        <source>error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelDumpCommand</name>
    <message>
        <source>One line per top-level key and per part, definition, control point and build.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print one JSON object describing the evaluated item of a type (see docs/dump-format.md).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Template collection (XML).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The type id to describe.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelGalleryCommand</name>
    <message>
        <source>The folder to write into (created if missing).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixels per item unit (default 2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background colour (default transparent).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paint every type of a template collection as loaded and after a representative drag of each control point, and write an index.html with the check summary, the types by category, their titles, descriptions and a link to their line in the XML.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Template collection (XML).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown colour &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>veltemplate: cannot create the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>as loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2: no step taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2 dragged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 dragged by (%3, %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 line %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no control points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>control points: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Without a category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>diagnostics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>en</source>
        <extracomment>The language code of the gallery page&apos;s own words.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>veltemplate: cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelItemOptions</name>
    <message>
        <source>Restore this saved state (JSON) first, with fromJSONObj.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One drag step of control point NAME to (X, Y) in item coordinates; repeatable, applied in order.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate the item by DEG degrees about its centre.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale the item by SX and SY about its centre.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs %2, not &quot;%3&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a number of degrees, not &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelItemRenderer</name>
    <message>
        <source>the item has an empty box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the picture would be %1 x %2 pixels; each side is limited to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>veltemplate: cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drawn by veltemplate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelItemSession</name>
    <message>
        <source>type &quot;%1&quot; has no control point &quot;%2&quot;%3 (%4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>control points: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>step %1: %2 to (%3, %4) refused: %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>veltemplate: cannot read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not valid JSON at offset %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the saved state must be a JSON object</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelListCommand</name>
    <message>
        <source>Print the type ids of a template collection, one per line, in document order.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Template collection (XML).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelRenderCommand</name>
    <message>
        <source>The picture to write; its extension chooses the format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>png, svg or pdf, whatever OUT&apos;s extension says.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width in pixels (the height follows unless given).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height in pixels (the width follows unless given).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixels per item unit (default 1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background colour (default transparent).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The item&apos;s state value: 1 shows the control points.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paint one type of a template collection to PNG, SVG or PDF. The picture shows the item&apos;s box at one pixel per item unit, times --zoom.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Template collection (XML).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The type id to paint.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown format &quot;%1&quot; (png, svg or pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot tell the format of &quot;%1&quot;; use --format png, svg or pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a whole number of pixels from 1 to %2, not &quot;%3&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be combined with %2 or %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown colour &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs 0 or 1, not &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelSuggestion</name>
    <message>
        <source> (did you mean &quot;%1&quot;?)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelSummaryCommand</name>
    <message>
        <source>Load and evaluate every type of a template collection and print, per type, the number of parts, definitions, editors, builds and texts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Template collection (XML).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: parts %2, definitions %3, editors %4, builds %5, texts %6</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelTemplateChecker</name>
    <message>
        <source>type entry &lt;%1&gt; has no %2; no item can select it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>type &quot;%1&quot; appears again (first at line %2); only the first is loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;%1&gt; outside a &lt;%2&gt; block is ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown tag &lt;%1&gt; is ignored with its content%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown tag &lt;%1&gt; in a &lt;%2&gt; block is ignored%3 (known: %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;%1&gt; inside &lt;%2&gt; is ignored; logic elements stand directly in &lt;%3&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: unknown type %2; nothing is created%3 (types: %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no %2; nothing is created%3 (types: %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 %3 is not a plain number; units and trailing characters are not read, so it reads as 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is not read; parts take their matrix only from %2 edit actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 separates numbers by blanks, which the parser removes (%3 reads as %4); separate them by commas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 command %3 is not supported and is skipped (%4 and their relative forms are)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 uses an exponent, which the parser does not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>has no &quot;,&quot;, so it is skipped and the points after it move up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>has more than two numbers; those after the second are dropped (separate pairs by one blank)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>holds %1, which is not a plain number (it reads as 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 piece %3 (pair %4) %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 at character %3: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 stands outside any command and is skipped%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (path data starts with a command letter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (a &quot;+&quot; or another character ends the numbers of a command)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 takes no numbers; they are skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 needs exactly one number; it reads as 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is a malformed number (it reads as 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has %2 numbers; a curve needs three pairs, so the command is skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has an odd count of numbers; the last one dangles and is dropped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 at character %3: %4 has %5 pairs; only the first curve is drawn (write one %6 per curve)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no number; %2 needs x,y, so the command is skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has one number; %2 needs x,y, so the command is skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has %2 numbers; %3 takes one pair, the others are dropped (write one %3 per point)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>type entry: unknown attribute %1%2 (attributes: %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>type entry has no %1, which boards and galleries show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>type entry has no %1 and no %2, which boards and galleries show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>names %1, a part inside group %2, which lookups do not find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>names %1 %2 of unknown type %3, which creates nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>names %1, which the loader ignores (line %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>names %1 %2; builds are not elements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>names no element%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>without id (&lt;%1&gt; at line %2, column %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 (line %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>id %1 is also the id of %2, which lookups find%3; this %4 is never found by id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (parts before definitions)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no %2; nothing can refer to it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is not read by %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: attribute %2 is not read%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 %3 is not a plain number (it reads as 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: a %2 reads no %3; its value is only set from outside</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no %2; the value never changes from its initial one (methods: %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: unknown method %2%3; the value never changes from its initial one (methods: %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is given but an earlier optional argument is not, so it is read in an earlier place; give every argument before it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is empty; %3 needs %4 there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is missing; %3 needs %4 there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: a line reference takes no &quot;:&quot; index; it reads as (0, 0)-(0, 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 and is not a number; expected a distance definition or a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a number (it reads as 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a whole number (it reads as 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not one of %2%3; the value never changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs two numbers separated by &quot;,&quot;; without them the point keeps its value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not &quot;1&quot;, so it means no; write &quot;0&quot; or &quot;1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a hexadecimal RGB colour without prefix (it reads as black)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2; expected a position (it reads as (0, 0))</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2, which has no %3 (it reads as (0, 0))%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; name one of its points as %1:INDEX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2, which has no %3 to index (it reads as (0, 0))</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: index %2 is not a whole number from 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 has %3 points (indices 0 to %4); it reads as (0, 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2; expected %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2, not %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is the definition itself; it reads its own previous value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is created after this definition (%2), so the reference that the method records at creation reads nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 stands later (%2); this definition reads its value from before the evaluation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2: %3 cycle %4; evaluating it never ends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: a build with this id stands before it (line %2); lookups by id find that one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no %2; it draws nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 &quot;1&quot; has the item supply the outline (empty in this library); the processes are not drawn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 has an empty piece (two blanks in a row, or a blank at an end)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: unknown action %2 in %3%4; it adds nothing (actions: %5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: piece %2 has no &quot;_&quot; and so no argument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: piece %2 has more than one &quot;_&quot;; only %3 is its argument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 %3 %4; expected %5 or a top-level drawing part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 %3 is %4, not a drawing part; it adds nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 %3 is a group, which has no outline of its own; its children are not drawn (name them, or move them out of the group)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 %3 %4; the arc adds nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 %3 is %4, not a point made by %5, %6 or %7; the arc adds nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 %3 lacks a circle-based start: the piece before it must be an %4 or %5 to a point made by %6, %7 or %8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 %3 starts on circle %4 but ends on circle %5; the arc follows the end&apos;s circle from the start&apos;s angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: unknown attribute %2%3 (attributes: %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 names %2, which stands later; an editor may name only a definition before it, so it is skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2; it is skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 names %2; parts carry no editing information, so it is skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the definition already has an editor (line %2); it is listed twice and reads both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: a control point whose name lacks %2 cannot be dragged through the item&apos;s parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: only point definitions read editor attributes; %2 ignores them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no %2: dragging it moves nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no effect; only %2 gives the point a role</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 names no build%2; the point is no liquid level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: build %2 stands later (line %3); the point registers with it when the editor is read, so it is no liquid level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has more than one &quot;:&quot;; the liquid rectangle is never computed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: item %2 is ignored; it needs %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2; the drag is not constrained</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2, not a line or circle definition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its side is never recorded (nothing in a template sends %1 or %2), so its range fails and every drag of this point is undone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its two positions coincide when the item is created, so no direction is recorded, its range fails and every drag of this point is undone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2, which has no range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2, a %3 distance: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 consults the own range of %2, a %3 distance: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2, which is always satisfied; it never undoes a drag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: result %2: unknown action word %3%4; it does nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: result %2 has more than one &quot;_&quot;; only %3 holds its arguments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a rate and at least one name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: rate %2 is not a number (it reads as 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 names nothing to act on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a circle part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an ellipse part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a matrix definition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 names no element to transform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is %3; a definition takes no matrix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is a group, which keeps its matrix to itself; its children do not move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a target and a source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: target %2 is %3; only distance and point definitions take a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: source %2 is %3, not a %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is %3; re-evaluating a part does nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is %3, which a translation does not move%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; name its points as %1:INDEX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2: %3 takes no point index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2: index %3 is not a whole number from 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2: %3 has %4 points (indices 0 to %5)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelTemplateDocument</name>
    <message>
        <source>veltemplate: cannot read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1:%2:%3: error: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1:1:1: error: unknown encoding &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1:1:1: error: the file is not valid %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;%1&gt; (line %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 is not closed; expected &lt;/%3&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 &lt;/%2&gt; closes %3; expected &lt;/%4&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (inside %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1:%2:%3: error: elements nest deeper than %4 levels; the document is refused</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelTemplateVocabulary</name>
    <message>
        <source>a position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a line definition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a circle part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a distance definition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a distance definition or a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a matrix definition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a font family</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a hexadecimal colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>two numbers separated by &quot;,&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the flag &quot;1&quot; or &quot;0&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a placeholder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>distance definition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 definition</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelToolCommand</name>
    <message>
        <source>The application&apos;s &quot;scaleDpi&quot; (default 1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The application&apos;s &quot;scalefactor&quot; (default 1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>veltemplate %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &apos;veltemplate %1 --help&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>veltemplate: %1 has no type &quot;%2&quot;%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a positive number, not &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelVocabularyCoverage</name>
    <message>
        <source>element kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 element kinds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>definition type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 definition types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 methods</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>build action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 build actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>action word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 action words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>editor attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 editor attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>coverage: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vocabulary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>uses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>never used</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelWatchCommand</name>
    <message>
        <source>The picture to write; its extension chooses the format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixels per item unit (default 2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background colour (default white).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The item&apos;s state value: 1 (default) shows the control points.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop after N runs (default: watch until interrupted).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check and render one type, then again each time the collection file changes: the diagnostics of check and its summary line go to stdout, the picture to OUT. Stop with Ctrl+C.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Template collection (XML).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The type id to render.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT must be a .png file, not &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown colour &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs 0 or 1, not &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a whole number from 1, not &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>veltemplate: cannot read %1: no such file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>veltemplate: %1 has no type &quot;%2&quot;%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wrote %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>veltemplate</name>
    <message>
        <source>the type ids of the collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>paint one type to PNG, SVG or PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the evaluated item as JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>diagnostics for template authors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one PNG per type and an index.html</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>check and render again on every save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>element counts per type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: veltemplate COMMAND [options] ARGUMENTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run &apos;veltemplate COMMAND --help&apos; for the options of a command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>veltemplate: missing command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>veltemplate: unknown command &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
