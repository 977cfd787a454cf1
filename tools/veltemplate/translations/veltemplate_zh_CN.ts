<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>VelCheckCommand</name>
    <message>
        <source>Add a table of the vocabulary words that the checked types use and never use.</source>
        <translation>附加一张表，列出所检查的类型用到和从未用到的词汇。</translation>
    </message>
    <message>
        <source>Check the types of a template collection (all, or those named) and print one diagnostic per line, as FILE:LINE:COLUMN: error|warning: TYPE: message, then a summary line. Exit status 1 when there is an error.</source>
        <translation>检查模板集中的类型（全部，或指定的类型），每行输出一条诊断，格式为 FILE:LINE:COLUMN: 错误|警告: TYPE: 消息，最后输出一行汇总。有错误时退出状态为 1。</translation>
    </message>
    <message>
        <source>Template collection (XML).</source>
        <translation>模板集（XML）。</translation>
    </message>
    <message>
        <source>The type ids to check (default: every type).</source>
        <translation>要检查的类型 id（默认：所有类型）。</translation>
    </message>
    <message>
        <source>%1 type</source>
        <translation>%1 个类型</translation>
    </message>
    <message>
        <source>%1 types</source>
        <translation>%1 个类型</translation>
    </message>
    <message>
        <source>%1 error</source>
        <translation>%1 个错误</translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation>%1 个错误</translation>
    </message>
    <message>
        <source>%1 warning</source>
        <translation>%1 个警告</translation>
    </message>
    <message>
        <source>%1 warnings</source>
        <translation>%1 个警告</translation>
    </message>
    <message>
        <source>no problems</source>
        <translation>没有问题</translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>Separates the counts of the summary line.</extracomment>
        <translation>，</translation>
    </message>
</context>
<context>
    <name>VelDiagnostic</name>
    <message>
        <source>error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>VelDumpCommand</name>
    <message>
        <source>One line per top-level key and per part, definition, control point and build.</source>
        <translation>每个顶层键以及每个部件、定义、控制点和构建各占一行。</translation>
    </message>
    <message>
        <source>Print one JSON object describing the evaluated item of a type (see docs/dump-format.md).</source>
        <translation>输出一个 JSON 对象，描述某个类型求值后的物品（见 docs/dump-format.md）。</translation>
    </message>
    <message>
        <source>Template collection (XML).</source>
        <translation>模板集（XML）。</translation>
    </message>
    <message>
        <source>The type id to describe.</source>
        <translation>要描述的类型 id。</translation>
    </message>
</context>
<context>
    <name>VelGalleryCommand</name>
    <message>
        <source>The folder to write into (created if missing).</source>
        <translation>要写入的文件夹（不存在时创建）。</translation>
    </message>
    <message>
        <source>Pixels per item unit (default 2).</source>
        <translation>每个物品单位的像素数（默认 2）。</translation>
    </message>
    <message>
        <source>Background colour (default transparent).</source>
        <translation>背景颜色（默认透明）。</translation>
    </message>
    <message>
        <source>Paint every type of a template collection as loaded and after a representative drag of each control point, and write an index.html with the check summary, the types by category, their titles, descriptions and a link to their line in the XML.</source>
        <translation>绘制模板集中的每个类型：加载时的样子，以及每个控制点经过一次代表性拖动之后的样子；并写出 index.html，内含检查汇总、按分类排列的类型、它们的标题、说明以及指向其在 XML 中所在行的链接。</translation>
    </message>
    <message>
        <source>Template collection (XML).</source>
        <translation>模板集（XML）。</translation>
    </message>
    <message>
        <source>missing %1</source>
        <translation>缺少 %1</translation>
    </message>
    <message>
        <source>unknown colour &quot;%1&quot;</source>
        <translation>未知的颜色 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>veltemplate: cannot create the folder %1</source>
        <translation>veltemplate: 无法创建文件夹 %1</translation>
    </message>
    <message>
        <source>as loaded</source>
        <translation>加载时</translation>
    </message>
    <message>
        <source>%1 %2: no step taken</source>
        <translation>%1 %2: 未能拖动</translation>
    </message>
    <message>
        <source>%1, %2 dragged</source>
        <translation>%1，拖动 %2 之后</translation>
    </message>
    <message>
        <source>%1 %2 dragged by (%3, %4)</source>
        <translation>%1 %2 拖动了 (%3, %4)</translation>
    </message>
    <message>
        <source>%1 line %2</source>
        <translation>%1 第 %2 行</translation>
    </message>
    <message>
        <source>no control points</source>
        <translation>没有控制点</translation>
    </message>
    <message>
        <source>control points: %1</source>
        <translation>控制点：%1</translation>
    </message>
    <message>
        <source>Without a category</source>
        <translation>未分类</translation>
    </message>
    <message>
        <source>diagnostics</source>
        <translation>诊断</translation>
    </message>
    <message>
        <source>en</source>
        <extracomment>The language code of the gallery page&apos;s own words.</extracomment>
        <translation>zh-CN</translation>
    </message>
    <message>
        <source>veltemplate: cannot write %1: %2</source>
        <translation>veltemplate: 无法写入 %1: %2</translation>
    </message>
</context>
<context>
    <name>VelItemOptions</name>
    <message>
        <source>Restore this saved state (JSON) first, with fromJSONObj.</source>
        <translation>先用 fromJSONObj 恢复这个保存的状态（JSON）。</translation>
    </message>
    <message>
        <source>One drag step of control point NAME to (X, Y) in item coordinates; repeatable, applied in order.</source>
        <translation>把控制点 NAME 拖动一步到物品坐标 (X, Y)；可重复，按顺序执行。</translation>
    </message>
    <message>
        <source>Rotate the item by DEG degrees about its centre.</source>
        <translation>将物品绕其中心旋转 DEG 度。</translation>
    </message>
    <message>
        <source>Scale the item by SX and SY about its centre.</source>
        <translation>将物品绕其中心按 SX 和 SY 缩放。</translation>
    </message>
    <message>
        <source>%1 needs %2, not &quot;%3&quot;</source>
        <translation>%1 需要 %2，而不是 &quot;%3&quot;</translation>
    </message>
    <message>
        <source>%1 needs a number of degrees, not &quot;%2&quot;</source>
        <translation>%1 需要一个角度数值，而不是 &quot;%2&quot;</translation>
    </message>
</context>
<context>
    <name>VelItemRenderer</name>
    <message>
        <source>the item has an empty box</source>
        <translation>物品的边框为空</translation>
    </message>
    <message>
        <source>the picture would be %1 x %2 pixels; each side is limited to %3</source>
        <translation>图片将为 %1 x %2 像素；每边最多 %3</translation>
    </message>
    <message>
        <source>veltemplate: cannot write %1: %2</source>
        <translation>veltemplate: 无法写入 %1: %2</translation>
    </message>
    <message>
        <source>Drawn by veltemplate</source>
        <translation>由 veltemplate 绘制</translation>
    </message>
</context>
<context>
    <name>VelItemSession</name>
    <message>
        <source>type &quot;%1&quot; has no control point &quot;%2&quot;%3 (%4)</source>
        <translation>类型 &quot;%1&quot; 没有控制点 &quot;%2&quot;%3（%4）</translation>
    </message>
    <message>
        <source>it has none</source>
        <translation>它没有控制点</translation>
    </message>
    <message>
        <source>control points: %1</source>
        <translation>控制点：%1</translation>
    </message>
    <message>
        <source>step %1: %2 to (%3, %4) refused: %5</source>
        <translation>第 %1 步：%2 拖到 (%3, %4) 被拒绝：%5</translation>
    </message>
    <message>
        <source>%1: not valid JSON at offset %2: %3</source>
        <translation>%1: 在偏移 %2 处不是有效的 JSON：%3</translation>
    </message>
    <message>
        <source>%1: the saved state must be a JSON object</source>
        <translation>%1: 保存的状态必须是一个 JSON 对象</translation>
    </message>
    <message>
        <source>veltemplate: %1</source>
        <translation>veltemplate: %1</translation>
    </message>
</context>
<context>
    <name>VelListCommand</name>
    <message>
        <source>Print the type ids of a template collection, one per line, in document order.</source>
        <translation>按文档顺序输出模板集的类型 id，每行一个。</translation>
    </message>
    <message>
        <source>Template collection (XML).</source>
        <translation>模板集（XML）。</translation>
    </message>
</context>
<context>
    <name>VelRenderCommand</name>
    <message>
        <source>The picture to write; its extension chooses the format.</source>
        <translation>要写入的图片；由扩展名决定格式。</translation>
    </message>
    <message>
        <source>png, svg or pdf, whatever OUT&apos;s extension says.</source>
        <translation>png、svg 或 pdf，不管 OUT 的扩展名是什么。</translation>
    </message>
    <message>
        <source>Width in pixels (the height follows unless given).</source>
        <translation>宽度（像素）（未给出高度时高度随之而定）。</translation>
    </message>
    <message>
        <source>Height in pixels (the width follows unless given).</source>
        <translation>高度（像素）（未给出宽度时宽度随之而定）。</translation>
    </message>
    <message>
        <source>Pixels per item unit (default 1).</source>
        <translation>每个物品单位的像素数（默认 1）。</translation>
    </message>
    <message>
        <source>Background colour (default transparent).</source>
        <translation>背景颜色（默认透明）。</translation>
    </message>
    <message>
        <source>The item&apos;s state value: 1 shows the control points.</source>
        <translation>物品的状态值：1 显示控制点。</translation>
    </message>
    <message>
        <source>Paint one type of a template collection to PNG, SVG or PDF. The picture shows the item&apos;s box at one pixel per item unit, times --zoom.</source>
        <translation>把模板集中的一个类型绘制为 PNG、SVG 或 PDF。图片显示物品的边框，每个物品单位一个像素，再乘以 --zoom。</translation>
    </message>
    <message>
        <source>Template collection (XML).</source>
        <translation>模板集（XML）。</translation>
    </message>
    <message>
        <source>The type id to paint.</source>
        <translation>要绘制的类型 id。</translation>
    </message>
    <message>
        <source>missing %1</source>
        <translation>缺少 %1</translation>
    </message>
    <message>
        <source>unknown format &quot;%1&quot; (png, svg or pdf)</source>
        <translation>未知的格式 &quot;%1&quot;（png、svg 或 pdf）</translation>
    </message>
    <message>
        <source>cannot tell the format of &quot;%1&quot;; use --format png, svg or pdf</source>
        <translation>无法判断 &quot;%1&quot; 的格式；请使用 --format png、svg 或 pdf</translation>
    </message>
    <message>
        <source>%1 needs a whole number of pixels from 1 to %2, not &quot;%3&quot;</source>
        <translation>%1 需要 1 到 %2 之间的整数像素，而不是 &quot;%3&quot;</translation>
    </message>
    <message>
        <source>%1 cannot be combined with %2 or %3</source>
        <translation>%1 不能与 %2 或 %3 同时使用</translation>
    </message>
    <message>
        <source>unknown colour &quot;%1&quot;</source>
        <translation>未知的颜色 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 needs 0 or 1, not &quot;%2&quot;</source>
        <translation>%1 需要 0 或 1，而不是 &quot;%2&quot;</translation>
    </message>
</context>
<context>
    <name>VelSuggestion</name>
    <message>
        <source> (did you mean &quot;%1&quot;?)</source>
        <extracomment>Appended to a message that names an unknown word; %1 is the nearest known one.</extracomment>
        <translation>（是否要用 &quot;%1&quot;？）</translation>
    </message>
</context>
<context>
    <name>VelSummaryCommand</name>
    <message>
        <source>Load and evaluate every type of a template collection and print, per type, the number of parts, definitions, editors, builds and texts.</source>
        <translation>加载并求值模板集中的每个类型，并按类型输出部件、定义、编辑器、构建和文本的数量。</translation>
    </message>
    <message>
        <source>Template collection (XML).</source>
        <translation>模板集（XML）。</translation>
    </message>
    <message>
        <source>%1: parts %2, definitions %3, editors %4, builds %5, texts %6</source>
        <translation>%1: 部件 %2，定义 %3，编辑器 %4，构建 %5，文本 %6</translation>
    </message>
</context>
<context>
    <name>VelTemplateChecker</name>
    <message>
        <source>type entry &lt;%1&gt; has no %2; no item can select it</source>
        <translation>类型条目 &lt;%1&gt; 没有 %2；没有物品能选中它</translation>
    </message>
    <message>
        <source>type &quot;%1&quot; appears again (first at line %2); only the first is loaded</source>
        <translation>类型 &quot;%1&quot; 再次出现（首次在第 %2 行）；只加载第一个</translation>
    </message>
    <message>
        <source>&lt;%1&gt; outside a &lt;%2&gt; block is ignored</source>
        <translation>&lt;%2&gt; 块之外的 &lt;%1&gt; 被忽略</translation>
    </message>
    <message>
        <source>unknown tag &lt;%1&gt; is ignored with its content%2</source>
        <translation>未知标签 &lt;%1&gt; 连同其内容被忽略%2</translation>
    </message>
    <message>
        <source>unknown tag &lt;%1&gt; in a &lt;%2&gt; block is ignored%3 (known: %4)</source>
        <translation>&lt;%2&gt; 块中的未知标签 &lt;%1&gt; 被忽略%3（已知：%4）</translation>
    </message>
    <message>
        <source>&lt;%1&gt; inside &lt;%2&gt; is ignored; logic elements stand directly in &lt;%3&gt;</source>
        <translation>&lt;%2&gt; 内的 &lt;%1&gt; 被忽略；逻辑元素直接位于 &lt;%3&gt; 中</translation>
    </message>
    <message>
        <source>%1: unknown type %2; nothing is created%3 (types: %4)</source>
        <translation>%1: 未知类型 %2；不创建任何东西%3（类型：%4）</translation>
    </message>
    <message>
        <source>%1: no %2; nothing is created%3 (types: %4)</source>
        <translation>%1: 没有 %2；不创建任何东西%3（类型：%4）</translation>
    </message>
    <message>
        <source>%1: %2 %3 is not a plain number; units and trailing characters are not read, so it reads as 0</source>
        <translation>%1: %2 %3 不是纯数字；单位和尾随字符不会被读取，因此读作 0</translation>
    </message>
    <message>
        <source>%1: %2 is not read; parts take their matrix only from %2 edit actions</source>
        <translation>%1: %2 不会被读取；部件的矩阵只来自 %2 编辑动作</translation>
    </message>
    <message>
        <source>%1: %2 separates numbers by blanks, which the parser removes (%3 reads as %4); separate them by commas</source>
        <translation>%1: %2 用空格分隔数字，而解析器会删去空格（%3 读作 %4）；请用逗号分隔</translation>
    </message>
    <message>
        <source>%1: %2 command %3 is not supported and is skipped (%4 and their relative forms are)</source>
        <translation>%1: %2 命令 %3 不受支持，被跳过（支持 %4 及其相对形式）</translation>
    </message>
    <message>
        <source>%1: %2 uses an exponent, which the parser does not read</source>
        <translation>%1: %2 使用了指数，解析器不读取指数</translation>
    </message>
    <message>
        <source>has no &quot;,&quot;, so it is skipped and the points after it move up</source>
        <translation>没有 &quot;,&quot;，因此被跳过，其后的点依次前移</translation>
    </message>
    <message>
        <source>has more than two numbers; those after the second are dropped (separate pairs by one blank)</source>
        <translation>含有两个以上的数字；第二个之后的被丢弃（各对之间用一个空格分隔）</translation>
    </message>
    <message>
        <source>holds %1, which is not a plain number (it reads as 0)</source>
        <translation>含有 %1，它不是纯数字（读作 0）</translation>
    </message>
    <message>
        <source>%1: %2 piece %3 (pair %4) %5</source>
        <translation>%1: %2 的片段 %3（第 %4 对）%5</translation>
    </message>
    <message>
        <source>%1: %2 at character %3: %4</source>
        <translation>%1: %2 第 %3 个字符处：%4</translation>
    </message>
    <message>
        <source>%1 stands outside any command and is skipped%2</source>
        <translation>%1 不属于任何命令，被跳过%2</translation>
    </message>
    <message>
        <source> (path data starts with a command letter)</source>
        <translation>（路径数据以命令字母开头）</translation>
    </message>
    <message>
        <source> (a &quot;+&quot; or another character ends the numbers of a command)</source>
        <translation>（&quot;+&quot; 或其他字符会结束一个命令的数字）</translation>
    </message>
    <message>
        <source>%1: %2 takes no numbers; they are skipped</source>
        <translation>%1: %2 不带数字；这些数字被跳过</translation>
    </message>
    <message>
        <source>%1: %2 needs exactly one number; it reads as 0</source>
        <translation>%1: %2 恰好需要一个数字；读作 0</translation>
    </message>
    <message>
        <source>%1: %2 is a malformed number (it reads as 0)</source>
        <translation>%1: %2 是格式错误的数字（读作 0）</translation>
    </message>
    <message>
        <source>%1 has %2 numbers; a curve needs three pairs, so the command is skipped</source>
        <translation>%1 有 %2 个数字；曲线需要三对，因此该命令被跳过</translation>
    </message>
    <message>
        <source>%1 has an odd count of numbers; the last one dangles and is dropped</source>
        <translation>%1 的数字个数为奇数；最后一个多余，被丢弃</translation>
    </message>
    <message>
        <source>%1: %2 at character %3: %4 has %5 pairs; only the first curve is drawn (write one %6 per curve)</source>
        <translation>%1: %2 第 %3 个字符处：%4 有 %5 对；只绘制第一条曲线（每条曲线写一个 %6）</translation>
    </message>
    <message>
        <source>%1 has no number; %2 needs x,y, so the command is skipped</source>
        <translation>%1 没有数字；%2 需要 x,y，因此该命令被跳过</translation>
    </message>
    <message>
        <source>%1 has one number; %2 needs x,y, so the command is skipped</source>
        <translation>%1 只有一个数字；%2 需要 x,y，因此该命令被跳过</translation>
    </message>
    <message>
        <source>%1 has %2 numbers; %3 takes one pair, the others are dropped (write one %3 per point)</source>
        <translation>%1 有 %2 个数字；%3 只取一对，其余被丢弃（每个点写一个 %3）</translation>
    </message>
    <message>
        <source>type entry: unknown attribute %1%2 (attributes: %3)</source>
        <translation>类型条目：未知属性 %1%2（属性：%3）</translation>
    </message>
    <message>
        <source>type entry has no %1, which boards and galleries show</source>
        <translation>类型条目没有 %1，而白板和图库会显示它</translation>
    </message>
    <message>
        <source>type entry has no %1 and no %2, which boards and galleries show</source>
        <translation>类型条目没有 %1，也没有 %2，而白板和图库会显示它们</translation>
    </message>
    <message>
        <source>is empty</source>
        <extracomment>Follows a quoted reference, as do the other &quot;names ...&quot; clauses.</extracomment>
        <translation>为空</translation>
    </message>
    <message>
        <source>names %1, a part inside group %2, which lookups do not find</source>
        <translation>指向 %1，它是组 %2 内的部件，查找找不到它</translation>
    </message>
    <message>
        <source>names %1 %2 of unknown type %3, which creates nothing</source>
        <translation>指向未知类型 %3 的 %1 %2，它不创建任何东西</translation>
    </message>
    <message>
        <source>names %1, which the loader ignores (line %2)</source>
        <translation>指向 %1，加载器会忽略它（第 %2 行）</translation>
    </message>
    <message>
        <source>names %1 %2; builds are not elements</source>
        <translation>指向 %1 %2；构建不是元素</translation>
    </message>
    <message>
        <source>names no element%1</source>
        <translation>没有指向任何元素%1</translation>
    </message>
    <message>
        <source>without id (&lt;%1&gt; at line %2, column %3)</source>
        <translation>无 id（第 %2 行第 %3 列的 &lt;%1&gt;）</translation>
    </message>
    <message>
        <source>element</source>
        <translation>元素</translation>
    </message>
    <message>
        <source>%1 %2 (line %3)</source>
        <translation>%1 %2（第 %3 行）</translation>
    </message>
    <message>
        <source>id %1 is also the id of %2, which lookups find%3; this %4 is never found by id</source>
        <translation>id %1 也是 %2 的 id，查找会找到后者%3；这个%4永远无法通过 id 找到</translation>
    </message>
    <message>
        <source> (parts before definitions)</source>
        <translation>（部件优先于定义）</translation>
    </message>
    <message>
        <source>%1 has no %2; nothing can refer to it</source>
        <translation>%1 没有 %2；无法引用它</translation>
    </message>
    <message>
        <source>%1: %2 is not read by %3</source>
        <translation>%1: %3 不读取 %2</translation>
    </message>
    <message>
        <source>%1: attribute %2 is not read%3</source>
        <translation>%1: 属性 %2 不会被读取%3</translation>
    </message>
    <message>
        <source>%1: %2 %3 is not a plain number (it reads as 0)</source>
        <translation>%1: %2 %3 不是纯数字（读作 0）</translation>
    </message>
    <message>
        <source>%1: a %2 reads no %3; its value is only set from outside</source>
        <translation>%1: %2 不读取 %3；它的值只能从外部设置</translation>
    </message>
    <message>
        <source>%1: %2 is not read</source>
        <translation>%1: %2 不会被读取</translation>
    </message>
    <message>
        <source>%1: no %2; the value never changes from its initial one (methods: %3)</source>
        <translation>%1: 没有 %2；值永远保持初始值（方法：%3）</translation>
    </message>
    <message>
        <source>%1: unknown method %2%3; the value never changes from its initial one (methods: %4)</source>
        <translation>%1: 未知方法 %2%3；值永远保持初始值（方法：%4）</translation>
    </message>
    <message>
        <source>%1: %2 is given but an earlier optional argument is not, so it is read in an earlier place; give every argument before it</source>
        <translation>%1: 给出了 %2，但前面的可选参数没有给出，因此它会被读到更靠前的位置；请给出它之前的每个参数</translation>
    </message>
    <message>
        <source>%1: %2 is empty; %3 needs %4 there</source>
        <translation>%1: %2 为空；%3 在此处需要%4</translation>
    </message>
    <message>
        <source>%1: %2 is missing; %3 needs %4 there</source>
        <translation>%1: 缺少 %2；%3 在此处需要%4</translation>
    </message>
    <message>
        <source>%1: a line reference takes no &quot;:&quot; index; it reads as (0, 0)-(0, 0)</source>
        <translation>%1: 直线引用不带 &quot;:&quot; 索引；读作 (0, 0)-(0, 0)</translation>
    </message>
    <message>
        <source>%1 %2 and is not a number; expected a distance definition or a number</source>
        <translation>%1 %2，且不是数字；应为距离定义或数字</translation>
    </message>
    <message>
        <source>%1 is not a number (it reads as 0)</source>
        <translation>%1 不是数字（读作 0）</translation>
    </message>
    <message>
        <source>%1 is not a whole number (it reads as 0)</source>
        <translation>%1 不是整数（读作 0）</translation>
    </message>
    <message>
        <source>%1 is not one of %2%3; the value never changes</source>
        <translation>%1 不是 %2 之一%3；值永远不变</translation>
    </message>
    <message>
        <source>%1 needs two numbers separated by &quot;,&quot;; without them the point keeps its value</source>
        <translation>%1 需要用 &quot;,&quot; 分隔的两个数字；没有它们时点保持原值</translation>
    </message>
    <message>
        <source>%1 is not &quot;1&quot;, so it means no; write &quot;0&quot; or &quot;1&quot;</source>
        <translation>%1 不是 &quot;1&quot;，因此表示否；请写 &quot;0&quot; 或 &quot;1&quot;</translation>
    </message>
    <message>
        <source>%1 is not a hexadecimal RGB colour without prefix (it reads as black)</source>
        <translation>%1 不是不带前缀的十六进制 RGB 颜色（读作黑色）</translation>
    </message>
    <message>
        <source>%1 %2; expected a position (it reads as (0, 0))</source>
        <translation>%1 %2；应为一个位置（读作 (0, 0)）</translation>
    </message>
    <message>
        <source>%1 is %2, which has no %3 (it reads as (0, 0))%4</source>
        <translation>%1 是 %2，它没有 %3（读作 (0, 0)）%4</translation>
    </message>
    <message>
        <source>; name one of its points as %1:INDEX</source>
        <translation>；请用 %1:INDEX 指定它的某个点</translation>
    </message>
    <message>
        <source>%1 is %2, which has no %3 to index (it reads as (0, 0))</source>
        <translation>%1 是 %2，它没有可索引的 %3（读作 (0, 0)）</translation>
    </message>
    <message>
        <source>%1: index %2 is not a whole number from 0</source>
        <translation>%1: 索引 %2 不是从 0 起的整数</translation>
    </message>
    <message>
        <source>%1: %2 has %3 points (indices 0 to %4); it reads as (0, 0)</source>
        <translation>%1: %2 有 %3 个点（索引 0 到 %4）；读作 (0, 0)</translation>
    </message>
    <message>
        <source>%1 %2; expected %3</source>
        <translation>%1 %2；应为%3</translation>
    </message>
    <message>
        <source>%1 is %2, not %3</source>
        <translation>%1 是 %2，不是%3</translation>
    </message>
    <message>
        <source>%1 is the definition itself; it reads its own previous value</source>
        <translation>%1 是该定义本身；它读取自己先前的值</translation>
    </message>
    <message>
        <source>%1 is created after this definition (%2), so the reference that the method records at creation reads nothing</source>
        <translation>%1 在本定义之后创建（%2），因此该方法在创建时记录的引用读不到任何东西</translation>
    </message>
    <message>
        <source>%1 stands later (%2); this definition reads its value from before the evaluation</source>
        <translation>%1 位于后面（%2）；本定义读取的是它求值之前的值</translation>
    </message>
    <message>
        <source>%1 %2: %3 cycle %4; evaluating it never ends</source>
        <translation>%1 %2: %3 形成循环 %4；求值永远不会结束</translation>
    </message>
    <message>
        <source>%1: a build with this id stands before it (line %2); lookups by id find that one</source>
        <translation>%1: 前面已有一个相同 id 的构建（第 %2 行）；按 id 查找会找到那一个</translation>
    </message>
    <message>
        <source>%1 has no %2; it draws nothing</source>
        <translation>%1 没有 %2；它什么也不画</translation>
    </message>
    <message>
        <source>%1: %2 &quot;1&quot; has the item supply the outline (empty in this library); the processes are not drawn</source>
        <translation>%1: %2 &quot;1&quot; 让物品提供轮廓（在本库中为空）；不绘制这些过程</translation>
    </message>
    <message>
        <source>%1: %2 has an empty piece (two blanks in a row, or a blank at an end)</source>
        <translation>%1: %2 含有空片段（连续两个空格，或首尾有空格）</translation>
    </message>
    <message>
        <source>%1: unknown action %2 in %3%4; it adds nothing (actions: %5)</source>
        <translation>%1: %3 中的未知动作 %2%4；它不添加任何东西（动作：%5）</translation>
    </message>
    <message>
        <source>%1: piece %2 has no &quot;_&quot; and so no argument</source>
        <translation>%1: 片段 %2 没有 &quot;_&quot;，因此没有参数</translation>
    </message>
    <message>
        <source>%1: piece %2 has more than one &quot;_&quot;; only %3 is its argument</source>
        <translation>%1: 片段 %2 含有多个 &quot;_&quot;；只有 %3 是它的参数</translation>
    </message>
    <message>
        <source>%1: %2 %3 %4; expected %5 or a top-level drawing part</source>
        <translation>%1: %2 %3 %4；应为 %5 或顶层绘图部件</translation>
    </message>
    <message>
        <source>%1: %2 %3 is %4, not a drawing part; it adds nothing</source>
        <translation>%1: %2 %3 是 %4，不是绘图部件；它不添加任何东西</translation>
    </message>
    <message>
        <source>%1: %2 %3 is a group, which has no outline of its own; its children are not drawn (name them, or move them out of the group)</source>
        <translation>%1: %2 %3 是一个组，组本身没有轮廓；其子元素不会被绘制（请直接指定它们，或把它们移出组）</translation>
    </message>
    <message>
        <source>%1: %2 %3 %4; the arc adds nothing</source>
        <translation>%1: %2 %3 %4；该圆弧不添加任何东西</translation>
    </message>
    <message>
        <source>%1: %2 %3 is %4, not a point made by %5, %6 or %7; the arc adds nothing</source>
        <translation>%1: %2 %3 是 %4，不是由 %5、%6 或 %7 得到的点；该圆弧不添加任何东西</translation>
    </message>
    <message>
        <source>%1: %2 %3 lacks a circle-based start: the piece before it must be an %4 or %5 to a point made by %6, %7 or %8</source>
        <translation>%1: %2 %3 缺少基于圆的起点：它之前的片段必须是到由 %6、%7 或 %8 得到的点的 %4 或 %5</translation>
    </message>
    <message>
        <source>%1: %2 %3 starts on circle %4 but ends on circle %5; the arc follows the end&apos;s circle from the start&apos;s angle</source>
        <translation>%1: %2 %3 起于圆 %4 却止于圆 %5；圆弧从起点的角度开始沿终点所在的圆绘制</translation>
    </message>
    <message>
        <source>%1: unknown attribute %2%3 (attributes: %4)</source>
        <translation>%1: 未知属性 %2%3（属性：%4）</translation>
    </message>
    <message>
        <source>%1 names %2, which stands later; an editor may name only a definition before it, so it is skipped</source>
        <translation>%1 指向 %2，而它位于后面；编辑器只能指向它之前的定义，因此被跳过</translation>
    </message>
    <message>
        <source>%1 %2; it is skipped</source>
        <translation>%1 %2；被跳过</translation>
    </message>
    <message>
        <source>%1 names %2; parts carry no editing information, so it is skipped</source>
        <translation>%1 指向 %2；部件不带编辑信息，因此被跳过</translation>
    </message>
    <message>
        <source>%1: the definition already has an editor (line %2); it is listed twice and reads both</source>
        <translation>%1: 该定义已有一个编辑器（第 %2 行）；它被列出两次，两个都会读取</translation>
    </message>
    <message>
        <source>%1: a control point whose name lacks %2 cannot be dragged through the item&apos;s parameters</source>
        <translation>%1: 名称中不含 %2 的控制点无法通过物品的参数拖动</translation>
    </message>
    <message>
        <source>%1: only point definitions read editor attributes; %2 ignores them</source>
        <translation>%1: 只有点定义读取编辑器属性；%2 会忽略它们</translation>
    </message>
    <message>
        <source>%1 has no %2: dragging it moves nothing</source>
        <translation>%1 没有 %2: 拖动它不会移动任何东西</translation>
    </message>
    <message>
        <source>%1 has no effect; only %2 gives the point a role</source>
        <translation>%1 不起作用；只有 %2 能赋予该点作用</translation>
    </message>
    <message>
        <source>%1 names no build%2; the point is no liquid level</source>
        <translation>%1 没有指向任何构建%2；该点不是液面</translation>
    </message>
    <message>
        <source>%1: build %2 stands later (line %3); the point registers with it when the editor is read, so it is no liquid level</source>
        <translation>%1: 构建 %2 位于后面（第 %3 行）；该点在读取编辑器时向它登记，因此不是液面</translation>
    </message>
    <message>
        <source>%1 has more than one &quot;:&quot;; the liquid rectangle is never computed</source>
        <translation>%1 含有多个 &quot;:&quot;；液体矩形永远不会被计算</translation>
    </message>
    <message>
        <source>%1: item %2 is ignored; it needs %3</source>
        <translation>%1: 项 %2 被忽略；它需要 %3</translation>
    </message>
    <message>
        <source>%1 %2; the drag is not constrained</source>
        <translation>%1 %2；拖动不受约束</translation>
    </message>
    <message>
        <source>%1 is %2, not a line or circle definition</source>
        <translation>%1 是 %2，不是直线或圆定义</translation>
    </message>
    <message>
        <source>its side is never recorded (nothing in a template sends %1 or %2), so its range fails and every drag of this point is undone</source>
        <translation>它的方向从未被记录（模板中没有任何东西发送 %1 或 %2），因此其范围不成立，对该点的每次拖动都会被撤销</translation>
    </message>
    <message>
        <source>its two positions coincide when the item is created, so no direction is recorded, its range fails and every drag of this point is undone</source>
        <translation>物品创建时它的两个位置重合，因此没有记录方向，其范围不成立，对该点的每次拖动都会被撤销</translation>
    </message>
    <message>
        <source>%1 is %2, which has no range</source>
        <translation>%1 是 %2，它没有范围</translation>
    </message>
    <message>
        <source>%1 is %2, a %3 distance: %4</source>
        <translation>%1 是 %2，一个 %3 距离：%4</translation>
    </message>
    <message>
        <source>%1 consults the own range of %2, a %3 distance: %4</source>
        <translation>%1 参考 %2 自身的范围，它是一个 %3 距离：%4</translation>
    </message>
    <message>
        <source>%1 is %2, which is always satisfied; it never undoes a drag</source>
        <translation>%1 是 %2，它总是成立；永远不会撤销拖动</translation>
    </message>
    <message>
        <source>%1: result %2: unknown action word %3%4; it does nothing</source>
        <translation>%1: 结果 %2: 未知动作词 %3%4；它什么也不做</translation>
    </message>
    <message>
        <source>%1: result %2 has more than one &quot;_&quot;; only %3 holds its arguments</source>
        <translation>%1: 结果 %2 含有多个 &quot;_&quot;；只有 %3 包含它的参数</translation>
    </message>
    <message>
        <source>%1 needs a rate and at least one name</source>
        <translation>%1 需要一个比率和至少一个名称</translation>
    </message>
    <message>
        <source>%1: rate %2 is not a number (it reads as 0)</source>
        <translation>%1: 比率 %2 不是数字（读作 0）</translation>
    </message>
    <message>
        <source>%1 names nothing to act on</source>
        <translation>%1 没有指定作用对象</translation>
    </message>
    <message>
        <source>a circle part</source>
        <translation>圆部件</translation>
    </message>
    <message>
        <source>an ellipse part</source>
        <translation>椭圆部件</translation>
    </message>
    <message>
        <source>a matrix definition</source>
        <translation>矩阵定义</translation>
    </message>
    <message>
        <source>%1 names no element to transform</source>
        <translation>%1 没有指定要变换的元素</translation>
    </message>
    <message>
        <source>%1: %2 is %3; a definition takes no matrix</source>
        <translation>%1: %2 是 %3；定义不接受矩阵</translation>
    </message>
    <message>
        <source>%1: %2 is a group, which keeps its matrix to itself; its children do not move</source>
        <translation>%1: %2 是一个组，矩阵只作用于组本身；其子元素不会移动</translation>
    </message>
    <message>
        <source>%1 needs a target and a source</source>
        <translation>%1 需要一个目标和一个来源</translation>
    </message>
    <message>
        <source>%1: target %2 is %3; only distance and point definitions take a value</source>
        <translation>%1: 目标 %2 是 %3；只有距离定义和点定义接受赋值</translation>
    </message>
    <message>
        <source>%1: source %2 is %3, not a %4</source>
        <translation>%1: 来源 %2 是 %3，不是%4</translation>
    </message>
    <message>
        <source>%1: %2 is %3; re-evaluating a part does nothing</source>
        <translation>%1: %2 是 %3；重新求值部件不起作用</translation>
    </message>
    <message>
        <source>%1: %2 is %3, which a translation does not move%4</source>
        <translation>%1: %2 是 %3，平移不会移动它%4</translation>
    </message>
    <message>
        <source>; name its points as %1:INDEX</source>
        <translation>；请用 %1:INDEX 指定它的点</translation>
    </message>
    <message>
        <source>%1: %2: %3 takes no point index</source>
        <translation>%1: %2: %3 不接受点索引</translation>
    </message>
    <message>
        <source>%1: %2: index %3 is not a whole number from 0</source>
        <translation>%1: %2: 索引 %3 不是从 0 起的整数</translation>
    </message>
    <message>
        <source>%1: %2: %3 has %4 points (indices 0 to %5)</source>
        <translation>%1: %2: %3 有 %4 个点（索引 0 到 %5）</translation>
    </message>
</context>
<context>
    <name>VelTemplateDocument</name>
    <message>
        <source>%1:%2:%3: error: %4</source>
        <translation>%1:%2:%3: 错误: %4</translation>
    </message>
    <message>
        <source>%1:1:1: error: unknown encoding &quot;%2&quot;</source>
        <translation>%1:1:1: 错误: 未知的编码 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1:1:1: error: the file is not valid %2</source>
        <translation>%1:1:1: 错误: 文件不是有效的 %2</translation>
    </message>
    <message>
        <source>&lt;%1&gt; (line %2)</source>
        <translation>&lt;%1&gt;（第 %2 行）</translation>
    </message>
    <message>
        <source>%1 %2 is not closed; expected &lt;/%3&gt;</source>
        <translation>%1 %2 未闭合；应为 &lt;/%3&gt;</translation>
    </message>
    <message>
        <source>%1 &lt;/%2&gt; closes %3; expected &lt;/%4&gt;</source>
        <translation>%1 &lt;/%2&gt; 闭合了 %3；应为 &lt;/%4&gt;</translation>
    </message>
    <message>
        <source>%1 (inside %2)</source>
        <translation>%1（在 %2 内）</translation>
    </message>
    <message>
        <source>veltemplate: %1</source>
        <translation>veltemplate: %1</translation>
    </message>
</context>
<context>
    <name>VelTemplateVocabulary</name>
    <message>
        <source>a position</source>
        <translation>一个位置</translation>
    </message>
    <message>
        <source>a line definition</source>
        <translation>直线定义</translation>
    </message>
    <message>
        <source>a circle part</source>
        <translation>圆部件</translation>
    </message>
    <message>
        <source>a distance definition</source>
        <translation>距离定义</translation>
    </message>
    <message>
        <source>a distance definition or a number</source>
        <translation>距离定义或数字</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>一个数字</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>一个整数</translation>
    </message>
    <message>
        <source>a keyword</source>
        <translation>一个关键字</translation>
    </message>
    <message>
        <source>a matrix definition</source>
        <translation>矩阵定义</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>一段文本</translation>
    </message>
    <message>
        <source>a font family</source>
        <translation>一个字体族</translation>
    </message>
    <message>
        <source>a hexadecimal colour</source>
        <translation>一个十六进制颜色</translation>
    </message>
    <message>
        <source>two numbers separated by &quot;,&quot;</source>
        <translation>用 &quot;,&quot; 分隔的两个数字</translation>
    </message>
    <message>
        <source>the flag &quot;1&quot; or &quot;0&quot;</source>
        <translation>标志 &quot;1&quot; 或 &quot;0&quot;</translation>
    </message>
    <message>
        <source>a placeholder</source>
        <translation>一个占位符</translation>
    </message>
    <message>
        <source>an ellipse part</source>
        <translation>椭圆部件</translation>
    </message>
    <message>
        <source>an element</source>
        <translation>一个元素</translation>
    </message>
    <message>
        <source>an element or a point of one</source>
        <translation>一个元素或其中一点</translation>
    </message>
    <message>
        <source>a point on a circle</source>
        <translation>圆上的一点</translation>
    </message>
    <message>
        <source>a drawing part</source>
        <translation>一个绘图部件</translation>
    </message>
    <message>
        <source>&quot;liquid:&quot; and a build</source>
        <translation>&quot;liquid:&quot; 和一个构建</translation>
    </message>
    <message>
        <source>keys and the positions that they join</source>
        <translation>键及其连接的位置</translation>
    </message>
    <message>
        <source>a line or circle definition</source>
        <translation>直线或圆定义</translation>
    </message>
    <message>
        <source>an element with a range</source>
        <translation>有范围的元素</translation>
    </message>
    <message>
        <source>an edit action</source>
        <translation>一个编辑动作</translation>
    </message>
    <message>
        <source>group</source>
        <translation>组</translation>
    </message>
    <message>
        <source>distance definition</source>
        <translation>距离定义</translation>
    </message>
    <message>
        <source>%1 part</source>
        <translation>%1 部件</translation>
    </message>
    <message>
        <source>%1 definition</source>
        <translation>%1 定义</translation>
    </message>
</context>
<context>
    <name>VelToolCommand</name>
    <message>
        <source>The application&apos;s &quot;scaleDpi&quot; (default 1).</source>
        <translation>应用程序的 &quot;scaleDpi&quot;（默认 1）。</translation>
    </message>
    <message>
        <source>The application&apos;s &quot;scalefactor&quot; (default 1).</source>
        <translation>应用程序的 &quot;scalefactor&quot;（默认 1）。</translation>
    </message>
    <message>
        <source>The command.</source>
        <translation>命令。</translation>
    </message>
    <message>
        <source>missing %1</source>
        <translation>缺少 %1</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>多余的参数 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>veltemplate %1: %2</source>
        <translation>veltemplate %1: %2</translation>
    </message>
    <message>
        <source>Try &apos;veltemplate %1 --help&apos;.</source>
        <translation>请尝试 &apos;veltemplate %1 --help&apos;。</translation>
    </message>
    <message>
        <source>veltemplate: %1 has no type &quot;%2&quot;%3</source>
        <translation>veltemplate: %1 中没有类型 &quot;%2&quot;%3</translation>
    </message>
    <message>
        <source>%1 needs a positive number, not &quot;%2&quot;</source>
        <translation>%1 需要一个正数，而不是 &quot;%2&quot;</translation>
    </message>
</context>
<context>
    <name>VelVocabularyCoverage</name>
    <message>
        <source>element kind</source>
        <translation>元素种类</translation>
    </message>
    <message>
        <source>%1 of %2 element kinds</source>
        <translation>元素种类 %1/%2</translation>
    </message>
    <message>
        <source>definition type</source>
        <translation>定义类型</translation>
    </message>
    <message>
        <source>%1 of %2 definition types</source>
        <translation>定义类型 %1/%2</translation>
    </message>
    <message>
        <source>method</source>
        <translation>方法</translation>
    </message>
    <message>
        <source>%1 of %2 methods</source>
        <translation>方法 %1/%2</translation>
    </message>
    <message>
        <source>build action</source>
        <translation>构建动作</translation>
    </message>
    <message>
        <source>%1 of %2 build actions</source>
        <translation>构建动作 %1/%2</translation>
    </message>
    <message>
        <source>action word</source>
        <translation>动作词</translation>
    </message>
    <message>
        <source>%1 of %2 action words</source>
        <translation>动作词 %1/%2</translation>
    </message>
    <message>
        <source>editor attribute</source>
        <translation>编辑器属性</translation>
    </message>
    <message>
        <source>%1 of %2 editor attributes</source>
        <translation>编辑器属性 %1/%2</translation>
    </message>
    <message>
        <source>%1 method</source>
        <translation>%1 方法</translation>
    </message>
    <message>
        <source>coverage: %1</source>
        <translation>覆盖率：%1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>，</translation>
    </message>
    <message>
        <source>vocabulary</source>
        <translation>词汇表</translation>
    </message>
    <message>
        <source>word</source>
        <translation>词</translation>
    </message>
    <message>
        <source>uses</source>
        <translation>使用次数</translation>
    </message>
    <message>
        <source>never used</source>
        <translation>从未使用</translation>
    </message>
</context>
<context>
    <name>VelWatchCommand</name>
    <message>
        <source>The picture to write; its extension chooses the format.</source>
        <translation>要写入的图片；由扩展名决定格式。</translation>
    </message>
    <message>
        <source>Pixels per item unit (default 2).</source>
        <translation>每个物品单位的像素数（默认 2）。</translation>
    </message>
    <message>
        <source>Background colour (default white).</source>
        <translation>背景颜色（默认白色）。</translation>
    </message>
    <message>
        <source>The item&apos;s state value: 1 (default) shows the control points.</source>
        <translation>物品的状态值：1（默认）显示控制点。</translation>
    </message>
    <message>
        <source>Stop after N runs (default: watch until interrupted).</source>
        <translation>运行 N 次后停止（默认：一直监视直到被中断）。</translation>
    </message>
    <message>
        <source>Check and render one type, then again each time the collection file changes: the diagnostics of check and its summary line go to stdout, the picture to OUT. Stop with Ctrl+C.</source>
        <translation>检查并绘制一个类型，之后模板集文件每次改变时再做一次：check 的诊断和汇总行输出到标准输出，图片写到 OUT。按 Ctrl+C 停止。</translation>
    </message>
    <message>
        <source>Template collection (XML).</source>
        <translation>模板集（XML）。</translation>
    </message>
    <message>
        <source>The type id to render.</source>
        <translation>要绘制的类型 id。</translation>
    </message>
    <message>
        <source>missing %1</source>
        <translation>缺少 %1</translation>
    </message>
    <message>
        <source>OUT must be a .png file, not &quot;%1&quot;</source>
        <translation>OUT 必须是 .png 文件，而不是 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>unknown colour &quot;%1&quot;</source>
        <translation>未知的颜色 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 needs 0 or 1, not &quot;%2&quot;</source>
        <translation>%1 需要 0 或 1，而不是 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 needs a whole number from 1, not &quot;%2&quot;</source>
        <translation>%1 需要一个从 1 起的整数，而不是 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>veltemplate: cannot read %1: no such file</source>
        <translation>veltemplate: 无法读取 %1: 没有这个文件</translation>
    </message>
    <message>
        <source>veltemplate: %1 has no type &quot;%2&quot;%3</source>
        <translation>veltemplate: %1 中没有类型 &quot;%2&quot;%3</translation>
    </message>
    <message>
        <source>wrote %1</source>
        <translation>已写入 %1</translation>
    </message>
</context>
<context>
    <name>veltemplate</name>
    <message>
        <source>the type ids of the collection</source>
        <translation>模板集的类型 id</translation>
    </message>
    <message>
        <source>paint one type to PNG, SVG or PDF</source>
        <translation>把一个类型绘制为 PNG、SVG 或 PDF</translation>
    </message>
    <message>
        <source>the evaluated item as JSON</source>
        <translation>求值后的物品，以 JSON 表示</translation>
    </message>
    <message>
        <source>diagnostics for template authors</source>
        <translation>给模板作者的诊断</translation>
    </message>
    <message>
        <source>one PNG per type and an index.html</source>
        <translation>每个类型一张 PNG，外加一个 index.html</translation>
    </message>
    <message>
        <source>check and render again on every save</source>
        <translation>每次保存后重新检查并绘制</translation>
    </message>
    <message>
        <source>element counts per type</source>
        <translation>每个类型的元素数量</translation>
    </message>
    <message>
        <source>Usage: veltemplate COMMAND [options] ARGUMENTS</source>
        <translation>用法: veltemplate COMMAND [选项] ARGUMENTS</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>命令:</translation>
    </message>
    <message>
        <source>Run &apos;veltemplate COMMAND --help&apos; for the options of a command.</source>
        <translation>运行 &apos;veltemplate COMMAND --help&apos; 查看某个命令的选项。</translation>
    </message>
    <message>
        <source>veltemplate: missing command</source>
        <translation>veltemplate: 缺少命令</translation>
    </message>
    <message>
        <source>veltemplate: unknown command &quot;%1&quot;</source>
        <translation>veltemplate: 未知命令 &quot;%1&quot;</translation>
    </message>
</context>
</TS>
