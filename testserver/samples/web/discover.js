// The discover pages' sample content and how they talk back to the app: every item is a callback
// link ("...&param=" and a JSON object) that the app reads before the page would follow it.
var discover = (function () {
  var query = new URLSearchParams(location.search);
  var news = [
    ["2026年美术联考时间公布，考前一个月如何安排", "考试中心", "距离联考还有三十天，素描、色彩、速写每天各留出固定时间。"],
    ["中央美术学院校考报名须知", "招生办", "报名分为网上报名和现场确认两步，作品照片须为近半年所作。"],
    ["色彩考试常见失分点盘点", "李老师", "画面灰、冷暖关系不明确、主体不突出是三大常见问题。"],
    ["速写训练：十分钟人物动态", "王老师", "先抓动态线，再定比例，最后添加衣纹和细节。"],
    ["联考成绩查询入口开放", "考试中心", "考生可在省教育考试院网站查询本人成绩及合格线。"],
    ["设计类专业面试经验分享", "学姐小林", "作品集要有主线，面试时讲清楚每件作品的想法。"],
    ["艺考文化课如何补短板", "张老师", "先抓基础题，英语每天背单词，数学错题本反复看。"]
  ];
  var schools = [
    ["中央美术学院", "北京 · 美术类", "造型、设计、建筑、人文四大方向。"],
    ["中国美术学院", "杭州 · 美术类", "国画与书法专业历史悠久。"],
    ["清华大学美术学院", "北京 · 综合类", "设计学科全国领先。"],
    ["四川美术学院", "重庆 · 美术类", "油画、雕塑专业很受欢迎。"],
    ["广州美术学院", "广州 · 美术类", "工业设计与当代艺术并重。"],
    ["西安美术学院", "西安 · 美术类", "注重写生与传统功底。"],
    ["湖北美术学院", "武汉 · 美术类", "油画与动画专业实力强。"],
    ["鲁迅美术学院", "沈阳 · 美术类", "北方写实绘画的重镇。"],
    ["天津美术学院", "天津 · 美术类", "造型与设计专业齐全。"],
    ["南京艺术学院", "南京 · 综合类", "美术、音乐、设计、戏剧门类齐全。"],
    ["北京服装学院", "北京 · 设计类", "服装与服饰设计专业全国知名。"],
    ["中国传媒大学", "北京 · 传媒类", "播音主持、编导与动画专业突出。"],
    ["北京电影学院", "北京 · 影视类", "导演、表演、摄影专业享有盛名。"],
    ["上海戏剧学院", "上海 · 戏剧类", "表演与舞台美术专业历史悠久。"],
    ["中央戏剧学院", "北京 · 戏剧类", "戏剧表演与导演专业全国领先。"],
    ["北京舞蹈学院", "北京 · 舞蹈类", "中国舞、芭蕾舞与编导专业并重。"],
    ["中国音乐学院", "北京 · 音乐类", "民族音乐与声乐专业见长。"],
    ["中央音乐学院", "北京 · 音乐类", "作曲、器乐与指挥专业全国领先。"],
    ["上海音乐学院", "上海 · 音乐类", "钢琴与作曲专业很受欢迎。"],
    ["山东艺术学院", "济南 · 综合类", "美术与音乐专业招生人数多。"],
    ["吉林艺术学院", "长春 · 综合类", "动画与戏剧影视专业有特色。"],
    ["云南艺术学院", "昆明 · 综合类", "民族舞蹈与绘画专业有特色。"],
    ["景德镇陶瓷大学", "景德镇 · 设计类", "陶瓷艺术设计专业独具特色。"],
    ["苏州大学艺术学院", "苏州 · 综合类", "艺术设计与美术学专业兼顾。"],
    ["江南大学设计学院", "无锡 · 设计类", "产品设计与视觉传达专业突出。"],
    ["浙江传媒学院", "杭州 · 传媒类", "播音主持与影视编导专业知名。"],
    ["中国戏曲学院", "北京 · 戏曲类", "京剧表演与戏曲音乐专业独有。"],
    ["沈阳音乐学院", "沈阳 · 音乐类", "声乐与舞蹈专业招生较多。"],
    ["武汉音乐学院", "武汉 · 音乐类", "器乐与音乐教育专业扎实。"],
    ["星海音乐学院", "广州 · 音乐类", "流行音乐与钢琴专业有特色。"],
    ["四川音乐学院", "成都 · 音乐类", "流行演唱与播音主持专业热门。"],
    ["中央民族大学", "北京 · 综合类", "舞蹈与美术专业民族特色鲜明。"],
    ["北京体育大学", "北京 · 体育类", "艺术体操与体育舞蹈专业知名。"],
    ["首都师范大学", "北京 · 师范类", "美术教育与书法专业扎实。"],
    ["西泠印社书法学院", "杭州 · 书法类", "书法与篆刻教学传承百年。"],
    ["北京师范大学", "北京 · 师范类", "书法学与艺术教育专业领先。"],
    ["湖南师范大学", "长沙 · 师范类", "美术学与书法专业并重。"]
  ];
  var materials = [
    ["素描石膏几何体结构详解", "素描", "从立方体到多面体，理解结构线与透视。"],
    ["色彩静物二十张范画", "色彩", "高分卷的色调与笔触对比。"],
    ["人物速写动态一百例", "速写", "站、坐、走、跑的重心与动态线。"],
    ["历年联考真题汇编", "真题", "近五年素描、色彩、速写考题与评分要点。"],
    ["书法临帖入门：颜真卿", "书法", "笔画起收与结字规律。"]
  ];
  var courses = [
    ["一步一步画好苹果", "色彩", "铺大色、塑造、刻画、调整，四步完成一张静物。"],
    ["头像素描的五官结构", "素描", "眼睛、鼻子、嘴的体块与明暗。"],
    ["线描人物衣纹的画法", "速写", "衣纹随动态走，转折处要交代清楚。"],
    ["水粉风景的天空与远山", "色彩", "先天空后远山，冷暖推出空间。"],
    ["钢笔速写建筑透视", "速写", "一点透视与两点透视的实际运用。"]
  ];
  // The names the server's lists and searches give their items, so a page opened from them shows that item.
  var schoolNames = {"700": "中央美术学院", "701": "中国美术学院", "702": "清华大学美术学院", "703": "四川美术学院", "704": "广州美术学院", "705": "西安美术学院", "706": "湖北美术学院", "707": "鲁迅美术学院", "708": "天津美术学院", "709": "南京艺术学院", "710": "北京服装学院", "711": "中国传媒大学", "712": "北京电影学院", "713": "上海戏剧学院", "714": "中央戏剧学院", "715": "北京舞蹈学院", "716": "中国音乐学院", "717": "中央音乐学院", "718": "上海音乐学院", "719": "山东艺术学院", "720": "吉林艺术学院", "721": "云南艺术学院", "722": "景德镇陶瓷大学", "723": "苏州大学艺术学院", "724": "江南大学设计学院",
    "800": "中央美术学院", "801": "中国美术学院", "802": "清华大学美术学院", "803": "中央音乐学院", "804": "上海音乐学院", "805": "中国传媒大学", "806": "北京电影学院", "807": "中央戏剧学院", "808": "上海戏剧学院", "809": "北京舞蹈学院", "810": "南京艺术学院", "811": "四川美术学院", "812": "广州美术学院", "813": "西安美术学院", "814": "鲁迅美术学院", "815": "湖北美术学院", "816": "天津美术学院", "817": "中国音乐学院", "818": "浙江传媒学院", "819": "中国戏曲学院", "820": "沈阳音乐学院", "821": "武汉音乐学院", "822": "星海音乐学院", "823": "四川音乐学院", "824": "山东艺术学院", "825": "云南艺术学院", "826": "吉林艺术学院",
    "840": "中国美术学院", "841": "中央美术学院", "842": "首都师范大学", "843": "南京艺术学院", "844": "西泠印社书法学院", "845": "北京师范大学", "846": "吉林艺术学院", "847": "湖南师范大学", "860": "北京舞蹈学院", "861": "上海戏剧学院", "862": "中央民族大学", "863": "北京体育大学", "864": "南京艺术学院", "865": "四川音乐学院"};
  var courseTitles = {"5000": "素描静物的构图方法", "5001": "色彩静物的冷暖关系", "5002": "速写人物的动态线", "5003": "头像素描的五官比例", "5004": "石膏几何体的明暗交界线", "5005": "水粉画的调色顺序", "5006": "风景速写的透视", "5007": "书法入门：永字八法", "5008": "设计色彩的平面构成", "5009": "校考前一个月的复习计划", "5010": "联考评分标准解读", "5011": "人物半身像的结构", "5012": "水彩的湿画法", "5013": "静物写生的取景", "5014": "线描与明暗的结合", "5015": "创意速写的画面组织", "5016": "色彩风景的天空画法", "5017": "素描头像的发型处理", "5018": "美术高考时间安排", "5019": "作品集怎么准备",
    "5020": "素描静物的构图方法（进阶）", "5021": "色彩静物的冷暖关系（进阶）", "5022": "速写人物的动态线（进阶）", "5023": "头像素描的五官比例（进阶）", "5024": "石膏几何体的明暗交界线（进阶）", "5025": "水粉画的调色顺序（进阶）"};
  var courseKinds = ["素描", "色彩", "速写", "书法", "设计"];
  function userId() { return query.get("UserID") || ""; }
  function param(json) { return "&param=" + encodeURIComponent(JSON.stringify(json)); }
  function picture(n) { return "/media/paint-" + (n % 7 + 1) + "-thumb.jpg"; }
  function item(href, id, pic, title, small) {
    return '<a class="item" id="' + id + '" href="' + href + '">' +
      '<img class="pic" src="' + pic + '" alt=""><span class="name">' + title +
      "<small>" + small + "</small></span></a>";
  }
  function list(target, rows, link, kind) {
    var html = "";
    rows.forEach(function (row, i) {
      html += item(link(i + 1), "item-" + i, picture(i + (kind || 0)), row[0], row[1]);
    });
    document.getElementById(target).innerHTML = html;
  }
  function advert(target, text, adver) {
    var a = document.getElementById(target);
    a.innerHTML = '<img class="banner" src="/media/banner-' + (adver.BusinessType % 3 + 1) + '.jpg" alt="">' +
      "<span>" + text + "</span>";
    a.href = location.pathname.split("/").pop() + "?UserID=" + encodeURIComponent(userId()) +
      param({"Action": "100", "Adver": adver});
  }
  // Tells the app what the shown item's state is, as the server's pages do once they have loaded.
  function report(here, json) {
    var send = function () { setTimeout(function () { location.href = here + param(json); }, 0); };
    if (document.readyState === "complete") send(); else window.addEventListener("load", send);
  }
  function rowOf(rows, n) { return rows[((n - 1) % rows.length + rows.length) % rows.length]; }
  // The item a page shows for an identifier: the listed item of that name, else one of the sample rows.
  function itemOf(rows, id, names, made) {
    var name = names[id];
    if (!name) return rowOf(rows, parseInt(id, 10) || 0);
    for (var i = 0; i < rows.length; ++i) if (rows[i][0] === name) return rows[i];
    return made(name);
  }
  function school(id) {
    return itemOf(schools, id, schoolNames, function (name) { return [name, "艺术院校", "招生简章以学校当年公布为准。"]; });
  }
  function course(id) {
    return itemOf(courses, id, courseTitles, function (title) {
      var kind = courseKinds.filter(function (k) { return title.indexOf(k) >= 0; })[0] || "备考";
      return [title, kind, "本篇讲解“" + title.replace(/（进阶）$/, "") + "”的要点，附练习步骤与范画。"];
    });
  }
  function body(html) {
    var holder = document.createElement("div");
    holder.innerHTML = html;
    while (holder.firstChild) document.body.appendChild(holder.firstChild);
  }
  // A discover tab page: its advert on top, then its items.
  function listPage(advertText, adver, rows, link, kind) {
    body('<a class="advert" id="advert" href="#"></a><section id="list"></section>');
    advert("advert", advertText, adver);
    list("list", rows, link, kind);
  }
  // A news or tutorial page ("file" is its own name) with its callback links.
  function articlePage(rows, file, find) {
    body('<article><h1 id="title"></h1><p class="meta"><span id="author"></span></p><img id="cover" alt="">' +
      '<p id="body"></p><p class="links"><a id="author-home" href="#">作者主页</a>' +
      '<a id="collected" href="#">同步收藏状态</a><a id="plain" href="#">相关说明</a>' +
      '<a id="next" href="#">下一篇</a></p></article>');
    var id = query.get("NewsId") || "";
    var n = parseInt(id, 10) || 0;
    var row = find ? find(id) : rowOf(rows, n);
    document.getElementById("title").textContent = row[0];
    document.getElementById("author").textContent = row[1];
    document.getElementById("body").textContent = row[2];
    document.getElementById("cover").src = "/media/paint-" + (n % 7 + 1) + "-large.jpg";
    var here = file + "?NewsId=" + encodeURIComponent(id) + "&UserID=" + encodeURIComponent(userId());
    document.getElementById("author-home").href = here + param({"Action": "70", "UserID": String(300 + n % 6)});
    document.getElementById("collected").href = here + param({"IsCollection": 1, "ID": id});
    document.getElementById("plain").href = here + param({"ID": id});
    document.getElementById("next").href = file + "?NewsId=" + (n + 1) + "&UserID=" +
      encodeURIComponent(userId()) + param({"NewTab": "1"});
    // Items whose number divides by three are the sample user's favourites.
    if (query.get("ExternalAccess") === null)
      report(here, {"IsCollection": n % 3 === 0 ? 1 : 0, "ID": id, "UserId": String(300 + n % 6)});
  }
  // The page a share opens for readers outside the app.
  function sharePage(rows, find) {
    body('<header><h1 id="title"></h1><p>来自塔墨艺考的分享</p></header><article><p id="body"></p></article>');
    var id = query.get("NewsId") || "";
    var row = find ? find(id) : rowOf(rows, parseInt(id, 10) || 0);
    document.getElementById("title").textContent = row[0];
    document.getElementById("body").textContent = row[2];
  }
  return { query: query, rowOf: rowOf, school: school, course: course, listPage: listPage, articlePage: articlePage, sharePage: sharePage, news: news, schools: schools, materials: materials, courses: courses,
           userId: userId, param: param, picture: picture, list: list, advert: advert, report: report };
})();
