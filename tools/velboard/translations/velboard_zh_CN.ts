<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>VelBoardExporter</name>
    <message>
        <source>The board is empty: there is nothing to export.</source>
        <translation>白板是空的：没有可导出的内容。</translation>
    </message>
    <message>
        <source>The board is too large to export (%1 x %2).</source>
        <translation>白板太大，无法导出（%1 x %2）。</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>无法写入 %1。</translation>
    </message>
    <message>
        <source>Export writes PNG or SVG files; %1 has neither suffix.</source>
        <translation>导出只能写 PNG 或 SVG 文件；%1 的后缀两者都不是。</translation>
    </message>
</context>
<context>
    <name>VelBoardFile</name>
    <message>
        <source>This is not a board file: the JSON is broken at character %1 (%2).</source>
        <translation>这不是白板文件：JSON 在第 %1 个字符处损坏（%2）。</translation>
    </message>
    <message>
        <source>This is not a velboard board file.</source>
        <translation>这不是 velboard 的白板文件。</translation>
    </message>
    <message>
        <source>The board file has no valid version number.</source>
        <translation>白板文件没有有效的版本号。</translation>
    </message>
    <message>
        <source>The board was saved by a newer velboard (board version %1); this velboard reads versions up to %2.</source>
        <translation>此白板由较新的 velboard 保存（白板版本 %1）；本 velboard 只能读取 %2 及以下的版本。</translation>
    </message>
    <message>
        <source>The board file has no list of items.</source>
        <translation>白板文件中没有物品列表。</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>only %1 of %2 bytes could be written (is the disk full?)</source>
        <translation>%2 字节中只写入了 %1 字节（磁盘满了吗？）</translation>
    </message>
    <message>
        <source>the data could not be written out (%1)</source>
        <translation>数据无法写出（%1）</translation>
    </message>
    <message>
        <source>Cannot write %1: %2. The file on disk was left as it was.</source>
        <translation>无法写入 %1：%2。磁盘上的文件保持原样。</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation type="vanished">无法读取 %1：%2</translation>
    </message>
    <message>
        <source>%1 is too large for a board file.</source>
        <translation type="vanished">%1 太大，不是白板文件。</translation>
    </message>
    <message>
        <source>it is not an object</source>
        <translation>它不是对象</translation>
    </message>
    <message>
        <source>it has no type</source>
        <translation>它没有类型</translation>
    </message>
    <message>
        <source>it has no saved state</source>
        <translation>它没有保存的状态</translation>
    </message>
    <message>
        <source>its locked flag is not true or false</source>
        <translation>它的锁定标记不是 true 或 false</translation>
    </message>
    <message>
        <source>Item %1 of the board is broken: %2.</source>
        <translation>白板的第 %1 个物品已损坏：%2。</translation>
    </message>
    <message>
        <source>The board holds %1 items; velboard opens boards of up to %2.</source>
        <translation>此板包含 %1 个物品；velboard 最多打开 %2 个物品的板。</translation>
    </message>
</context>
<context>
    <name>VelBoardPalette</name>
    <message>
        <source>Chemistry/Vessels</source>
        <translation>化学/容器</translation>
    </message>
    <message>
        <source>Chemistry/Heating and support</source>
        <translation>化学/加热与支撑</translation>
    </message>
    <message>
        <source>Chemistry/Transfer and separation</source>
        <translation>化学/转移与分离</translation>
    </message>
    <message>
        <source>Chemistry/Stoppers and small items</source>
        <translation>化学/塞子与小件</translation>
    </message>
    <message>
        <source>Physics/Mechanics</source>
        <translation>物理/力学</translation>
    </message>
    <message>
        <source>Physics/Optics</source>
        <translation>物理/光学</translation>
    </message>
    <message>
        <source>Physics/Electricity</source>
        <translation>物理/电学</translation>
    </message>
    <message>
        <source>Physics/Magnetism</source>
        <translation>物理/磁学</translation>
    </message>
    <message>
        <source>Physics/Heat</source>
        <translation>物理/热学</translation>
    </message>
    <message>
        <source>Physics/Meters</source>
        <translation>物理/测量仪表</translation>
    </message>
    <message>
        <source>Search apparatus</source>
        <translation>搜索器材</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Drag to change: %1</source>
        <translation>可拖动调节：%1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
</context>
<context>
    <name>VelBoardPlaceholder</name>
    <message>
        <source>%1
(no open collection has this type)</source>
        <translation>%1
（已打开的模板集中没有此类型）</translation>
    </message>
</context>
<context>
    <name>VelBoardScene</name>
    <message>
        <source>%1 is not a plug-in of board items.</source>
        <translation>%1 不是白板物品插件。</translation>
    </message>
    <message>
        <source>Cannot load %1: %2</source>
        <translation>无法加载 %1：%2</translation>
    </message>
    <message>
        <source>The board uses item types that the open collection does not have: %1.</source>
        <translation type="vanished">白板使用了已打开的模板集中没有的物品类型：%1。</translation>
    </message>
    <message>
        <source>Create %1</source>
        <translation>添加%1</translation>
    </message>
    <message>
        <source>The board uses %1 item types that the open collection does not have: %2 and %3 more.</source>
        <translation type="vanished">此板用到 %1 种已打开的集合中没有的物品类型：%2，另有 %3 种。</translation>
    </message>
    <message>
        <source>The board cannot be opened: no item plug-in is loaded.</source>
        <translation>无法打开此板：没有加载物品插件。</translation>
    </message>
</context>
<context>
    <name>VelBoardStartup</name>
    <message>
        <source>A board for trying the discipline items.</source>
        <translation>用于试用学科器材的白板。</translation>
    </message>
    <message>
        <source>The discipline plug-in to load.</source>
        <translation>要加载的学科插件。</translation>
    </message>
    <message>
        <source>Do not offer boards left by a crash.</source>
        <translation>不提供恢复崩溃时留下的白板。</translation>
    </message>
    <message>
        <source>Template collections (XML) to add after the samples, and a board (JSON) to open.</source>
        <translation>在示例之后添加的模板集（XML），以及要打开的白板（JSON）。</translation>
    </message>
    <message>
        <source>velboard: one board at a time</source>
        <translation>velboard：一次只能打开一块白板</translation>
    </message>
</context>
<context>
    <name>VelBoardSwatchMenu</name>
    <message>
        <source>Black</source>
        <translation>黑色</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>灰色</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白色</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>橙色</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黄色</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿色</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>蓝绿色</translation>
    </message>
    <message>
        <source>Sky blue</source>
        <translation>天蓝色</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝色</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>紫色</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>棕色</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>透明</translation>
    </message>
    <message>
        <source>More…</source>
        <translation>更多…</translation>
    </message>
</context>
<context>
    <name>VelBoardView</name>
    <message>
        <source>Drag %1</source>
        <translation>拖动 %1</translation>
    </message>
    <message>
        <source>Move %1</source>
        <translation>移动%1</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移动</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>Rotate %1</source>
        <translation>旋转%1</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>Scale %1</source>
        <translation>缩放%1</translation>
    </message>
    <message>
        <source>Apparatus on the board</source>
        <translation>白板上的器材</translation>
    </message>
    <message>
        <source>Control point; the arrow keys move it</source>
        <translation>控制点；用方向键移动它</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Rotate (Shift: steps of 15°)</source>
        <translation>旋转（按住 Shift：每步 15°）</translation>
    </message>
    <message numerus="yes">
        <source>Move %n items</source>
        <translation>
            <numerusform>移动 %n 个物品</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Rotate %n items</source>
        <translation>
            <numerusform>旋转 %n 个物品</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Scale %n items</source>
        <translation>
            <numerusform>缩放 %n 个物品</numerusform>
        </translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>创建副本</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>白板</translation>
    </message>
    <message>
        <source>Tab walks the items and their control points; the arrow keys move them.</source>
        <translation>按 Tab 键依次选中物品及其控制点；用方向键移动它们。</translation>
    </message>
</context>
<context>
    <name>VelBoardWindow</name>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 等，另有 %n 个</numerusform>
        </translation>
    </message>
    <message>
        <source>Apparatus</source>
        <translation>器材</translation>
    </message>
    <message>
        <source>Cannot load %1.</source>
        <translation>无法加载 %1。</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>撤销(&amp;U)</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>撤销%1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>重做(&amp;R)</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>重做%1</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁定</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>物品</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>轮廓</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>填充</translation>
    </message>
    <message>
        <source>Liquid</source>
        <translation>液体</translation>
    </message>
    <message>
        <source>%1 colour of the selected item</source>
        <translation>所选物品的%1颜色</translation>
    </message>
    <message>
        <source> Width </source>
        <translation> 线宽 </translation>
    </message>
    <message>
        <source>Outline width of the selected item</source>
        <translation>所选物品的轮廓线宽</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;New Board</source>
        <translation>新建白板(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Open Board...</source>
        <translation>打开白板(&amp;O)...</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>最近打开(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Save Board</source>
        <translation>保存白板(&amp;S)</translation>
    </message>
    <message>
        <source>Save Board &amp;As...</source>
        <translation>白板另存为(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Export Picture...</source>
        <translation>导出图片(&amp;E)...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>退出(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Templates</source>
        <translation>模板(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Add Collection...</source>
        <translation>添加模板集(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Reload Collections</source>
        <translation>重新加载模板集(&amp;R)</translation>
    </message>
    <message>
        <source>Reloaded the collections.</source>
        <translation>已重新加载模板集。</translation>
    </message>
    <message>
        <source>Reload Collections</source>
        <translation>重新加载模板集</translation>
    </message>
    <message>
        <source>&amp;Open Collections</source>
        <translation>已打开的模板集(&amp;O)</translation>
    </message>
    <message>
        <source>the samples compiled into velboard</source>
        <translation>velboard 内置的示例</translation>
    </message>
    <message>
        <source>Open Collections</source>
        <translation>已打开的模板集</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>语言(&amp;L)</translation>
    </message>
    <message>
        <source>Template names follow at once; menus and messages change when velboard starts again.</source>
        <translation>器材名称立即切换；菜单和提示在 velboard 重新启动后切换。</translation>
    </message>
    <message>
        <source>No open collection has %1; those items are kept as placeholders.</source>
        <translation>已打开的模板集中没有 %1；这些物品以占位框保留。</translation>
    </message>
    <message>
        <source>%1 is taken from %2.</source>
        <translation>%1 取自 %2。</translation>
    </message>
    <message>
        <source>Reloaded %1.</source>
        <translation>已重新加载 %1。</translation>
    </message>
    <message>
        <source>The changed collection was not loaded: %1</source>
        <translation>修改后的模板集未能加载：%1</translation>
    </message>
    <message>
        <source>The board&apos;s collection was not loaded: %1</source>
        <translation>白板所用的模板集未能加载：%1</translation>
    </message>
    <message>
        <source>The board is being edited.</source>
        <translation>白板正在编辑中。</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>Restore Board</source>
        <translation>恢复白板</translation>
    </message>
    <message>
        <source>velboard ended without saving a board (last changed %1). Restore it?</source>
        <translation>velboard 上次结束时有白板未保存（最后修改于 %1）。要恢复它吗？</translation>
    </message>
    <message>
        <source>Add Collection</source>
        <translation>添加模板集</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>线宽</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>解锁</translation>
    </message>
    <message>
        <source>Untitled board</source>
        <translation>未命名白板</translation>
    </message>
    <message>
        <source>%1[*] - velboard</source>
        <translation>%1[*] - velboard</translation>
    </message>
    <message>
        <source>The board has changes that are not saved. Save them first?</source>
        <translation>白板有尚未保存的修改。要先保存吗？</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Template collections (*.xml);;All files (*)</source>
        <translation>模板集 (*.xml);;所有文件 (*)</translation>
    </message>
    <message>
        <source>New Board</source>
        <translation>新建白板</translation>
    </message>
    <message>
        <source>Open Board</source>
        <translation>打开白板</translation>
    </message>
    <message>
        <source>Boards (*.json);;All files (*)</source>
        <translation>白板 (*.json);;所有文件 (*)</translation>
    </message>
    <message>
        <source>%1

The board was left as it is.</source>
        <translation>%1

白板保持原样。</translation>
    </message>
    <message>
        <source>Save Board</source>
        <translation>保存白板</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG 图片 (*.png)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>SVG 图形 (*.svg)</translation>
    </message>
    <message>
        <source>Export Picture</source>
        <translation>导出图片</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>撤销%1(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>重做%1(&amp;R)</translation>
    </message>
    <message>
        <source>The collections have no %1 any more; those items stay as they were.</source>
        <translation>模板集中已经没有 %1；这些物品保持原样。</translation>
    </message>
    <message>
        <source>Not pasted: no open collection has %1.</source>
        <translation>未粘贴：已打开的模板集中都没有 %1。</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>剪切(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>粘贴(&amp;P)</translation>
    </message>
    <message>
        <source>D&amp;uplicate</source>
        <translation>创建副本(&amp;U)</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>全选(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>放大(&amp;I)</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>缩小(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Fit Board</source>
        <translation>显示整个白板(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>实际大小(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Snap to Grid</source>
        <translation>对齐网格(&amp;S)</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>%1 Colour</source>
        <translation>%1颜色</translation>
    </message>
    <message>
        <source>&amp;Liquid of New Vessels</source>
        <translation>新容器的液体颜色(&amp;L)</translation>
    </message>
    <message>
        <source>Liquid of New Vessels</source>
        <translation>新容器的液体颜色</translation>
    </message>
</context>
<context>
    <name>VelCollectionFile</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation type="vanished">无法读取 %1：%2</translation>
    </message>
    <message>
        <source>%1 nests elements deeper than %2 levels; it is not read.</source>
        <translation type="vanished">%1 的元素嵌套超过 %2 层；不予读取。</translation>
    </message>
    <message>
        <source>%1:%2:%3: %4</source>
        <translation>%1:%2:%3：%4</translation>
    </message>
    <message>
        <source>%1 holds no template types.</source>
        <translation>%1 中没有模板类型。</translation>
    </message>
</context>
</TS>
