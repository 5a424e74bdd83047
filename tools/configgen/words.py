"""Words and sentence patterns for the texts that texts.py makes from the tables' rows, in the
thirteen languages of texts.LANGUAGES (" | " between the columns, in their order). A pattern's
"{name}" fields are filled here, at generation; the client fills none of them."""


def columns(table):
    """A " | "-separated table as {key: [text per language]}."""
    rows = {}
    for line in table.strip().splitlines():
        key, texts = line.split(": ", 1)
        rows[key] = texts.split(" | ")
    return rows


# Weekday words of the tower's opening days, Sunday first.
WEEKDAYS = columns("""
SUNDAY: Sun | CN | Dim | Dom | Dom | อา. | So | 日 | 周日 | 週日 | 일 | Min | Вс
MONDAY: Mon | T2 | Lun | Seg | Lun | จ. | Mo | 月 | 周一 | 週一 | 월 | Sen | Пн
TUESDAY: Tue | T3 | Mar | Ter | Mar | อ. | Di | 火 | 周二 | 週二 | 화 | Sel | Вт
WEDNESDAY: Wed | T4 | Mer | Qua | Mié | พ. | Mi | 水 | 周三 | 週三 | 수 | Rab | Ср
THURSDAY: Thu | T5 | Jeu | Qui | Jue | พฤ. | Do | 木 | 周四 | 週四 | 목 | Kam | Чт
FRIDAY: Fri | T6 | Ven | Sex | Vie | ศ. | Fr | 金 | 周五 | 週五 | 금 | Jum | Пт
SATURDAY: Sat | T7 | Sam | Sáb | Sáb | ส. | Sa | 土 | 周六 | 週六 | 토 | Sab | Сб
""")

# The towers' titles, by the tower type in capitals.
TOWERS = columns("""
ALL: General Tower | Tháp chung | Tour générale | Torre geral | Torre general | หอคอยทั่วไป | Allgemeiner Turm | 総合の塔 | 通用之塔 | 通用之塔 | 일반 탑 | Menara Umum | Общая башня
HUMAN: Human Tower | Tháp Người | Tour des humains | Torre humana | Torre humana | หอคอยมนุษย์ | Turm der Menschen | 人間の塔 | 人类之塔 | 人類之塔 | 인간의 탑 | Menara Manusia | Башня людей
BEAST: Beast Tower | Tháp Thú | Tour des bêtes | Torre das feras | Torre de bestias | หอคอยสัตว์ร้าย | Turm der Bestien | 獣の塔 | 野兽之塔 | 野獸之塔 | 야수의 탑 | Menara Buas | Башня зверей
MACHINE: Machine Tower | Tháp Máy | Tour des machines | Torre das máquinas | Torre de máquinas | หอคอยเครื่องจักร | Turm der Maschinen | 機械の塔 | 机械之塔 | 機械之塔 | 기계의 탑 | Menara Mesin | Башня машин
""")

# The world map's areas: name, then description.
AREAS = columns("""
1: Greenwood Vale | Thung lũng Rừng Xanh | Val de Verbois | Vale da Mata Verde | Valle del Bosque Verde | หุบเขาป่าเขียว | Grünwaldtal | 緑森の谷 | 绿林谷 | 綠林谷 | 푸른숲 골짜기 | Lembah Hutan Hijau | Долина Зелёного леса
1_DESC: Quiet woods, now crawling with monsters. | Khu rừng yên bình nay đầy quái vật. | Des bois paisibles, désormais infestés de monstres. | Bosques tranquilos, agora tomados por monstros. | Bosques tranquilos, ahora llenos de monstruos. | ป่าเงียบสงบที่ตอนนี้เต็มไปด้วยปีศาจ | Stille Wälder, nun voller Monster. | 静かな森は今や魔物だらけだ。 | 宁静的森林如今怪物横行。 | 寧靜的森林如今怪物橫行。 | 조용하던 숲이 이제 괴물로 들끓는다. | Hutan yang tenang kini dipenuhi monster. | Тихие леса теперь кишат чудовищами.
2: Sunscorch Dunes | Đồi cát Thiêu Đốt | Dunes Brûlesoleil | Dunas Solardente | Dunas Solardiente | เนินทรายแดดแผดเผา | Sonnenglutdünen | 灼陽の砂丘 | 烈阳沙丘 | 烈陽沙丘 | 불볕 사구 | Bukit Pasir Terik | Знойные дюны
2_DESC: Burning sands where machines stalk the dunes. | Cát bỏng nơi máy móc rình rập. | Des sables brûlants où rôdent les machines. | Areias ardentes onde máquinas rondam as dunas. | Arenas ardientes donde acechan las máquinas. | ผืนทรายร้อนที่เครื่องจักรซุ่มอยู่ | Glühender Sand, auf dem Maschinen lauern. | 機械がうろつく灼熱の砂地。 | 机械潜伏的炽热沙地。 | 機械潛伏的熾熱沙地。 | 기계가 배회하는 뜨거운 모래밭. | Pasir membara tempat mesin berkeliaran. | Раскалённые пески, где рыщут машины.
""")

# Words of the battle's floating texts: statuses, skill effects and stat changes.
STATUSES = columns("""
Adrenaline: Adrenaline | Adrenaline | Adrénaline | Adrenalina | Adrenalina | อะดรีนาลีน | Adrenalin | アドレナリン | 肾上腺素 | 腎上腺素 | 아드레날린 | Adrenalin | Адреналин
Blind: Blind | Mù | Aveuglé | Cego | Ciego | ตาบอด | Geblendet | 暗闇 | 致盲 | 致盲 | 실명 | Buta | Слепота
BloodPact: Blood Pact | Huyết ước | Pacte de sang | Pacto de sangue | Pacto de sangre | สัญญาโลหิต | Blutpakt | 血の契約 | 血之契约 | 血之契約 | 피의 계약 | Pakta Darah | Кровавый пакт
Bloodlust: Bloodlust | Khát máu | Soif de sang | Sede de sangue | Sed de sangre | กระหายเลือด | Blutrausch | 血への渇望 | 嗜血 | 嗜血 | 피의 갈망 | Haus Darah | Жажда крови
Charm: Charm | Mê hoặc | Charme | Encanto | Encanto | ยั่วยวน | Bezaubert | 魅了 | 魅惑 | 魅惑 | 매혹 | Pesona | Очарование
Defiance: Defiance | Bất khuất | Défi | Desafio | Desafío | ท้าทาย | Trotz | 不屈 | 抗争 | 抗爭 | 저항 | Perlawanan | Непокорность
Disarm: Disarm | Tước vũ khí | Désarmé | Desarmado | Desarmado | ปลดอาวุธ | Entwaffnet | 武装解除 | 缴械 | 繳械 | 무장 해제 | Lucuti | Обезоруживание
Doom: Doom | Diệt vong | Fatalité | Ruína | Perdición | หายนะ | Verderben | 破滅 | 厄运 | 厄運 | 파멸 | Malapetaka | Рок
Drain: Drain | Hút | Drain | Dreno | Drenaje | ดูดพลัง | Entzug | 吸収 | 汲取 | 汲取 | 흡수 | Serap | Вытягивание
Dull: Dull | Cùn | Émoussé | Embotado | Embotado | ทื่อ | Abgestumpft | 鈍化 | 迟钝 | 遲鈍 | 둔화 | Tumpul | Притупление
Endurance: Endurance | Bền bỉ | Endurance | Resistência | Aguante | อดทน | Ausdauer | 忍耐 | 坚忍 | 堅忍 | 인내 | Ketahanan | Выносливость
Ethereal: Ethereal | Hư ảo | Éthéré | Etéreo | Etéreo | ร่างเลือนราง | Ätherisch | 霊体 | 虚灵 | 虛靈 | 영체 | Eteris | Бесплотность
Exposed: Exposed | Lộ sơ hở | Exposé | Exposto | Expuesto | เปิดจุดอ่อน | Entblößt | 無防備 | 破绽 | 破綻 | 노출 | Terbuka | Уязвимость
Ferocity: Ferocity | Hung hãn | Férocité | Ferocidade | Ferocidad | ดุร้าย | Wildheit | 獰猛 | 凶猛 | 兇猛 | 흉포 | Keganasan | Свирепость
Focus: Focus | Tập trung | Concentration | Foco | Concentración | มีสมาธิ | Fokus | 集中 | 专注 | 專注 | 집중 | Fokus | Сосредоточение
Fortify: Fortify | Củng cố | Fortification | Fortificar | Fortificar | เสริมแกร่ง | Befestigt | 堅守 | 坚守 | 堅守 | 강화 | Perkuat | Укрепление
Freeze: Freeze | Đóng băng | Gel | Congelado | Congelado | แช่แข็ง | Eingefroren | 凍結 | 冰冻 | 冰凍 | 빙결 | Beku | Заморозка
Fury: Fury | Cuồng nộ | Furie | Fúria | Furia | โทสะ | Raserei | 激怒 | 狂怒 | 狂怒 | 격노 | Amukan | Ярость
Guardian: Guardian | Hộ vệ | Gardien | Guardião | Guardián | ผู้พิทักษ์ | Wächter | 守護 | 守护 | 守護 | 수호 | Penjaga | Страж
Haste: Haste | Thần tốc | Hâte | Pressa | Prisa | เร่งความเร็ว | Eile | 加速 | 迅捷 | 迅捷 | 가속 | Cepat | Ускорение
Hex: Hex | Nguyền | Maléfice | Feitiço | Maleficio | สาปแช่ง | Fluch | 呪詛 | 妖术 | 妖術 | 저주 | Kutukan | Порча
Inspired: Inspired | Cảm hứng | Inspiré | Inspirado | Inspirado | ฮึกเหิม | Inspiriert | 鼓舞 | 鼓舞 | 鼓舞 | 고무 | Terinspirasi | Вдохновение
Killer: Killer | Sát thủ | Tueur | Matador | Asesino | นักฆ่า | Killer | キラー | 杀手 | 殺手 | 킬러 | Pembunuh | Убийца
LastStand: Last Stand | Trận cuối | Dernier rempart | Última resistência | Última resistencia | ยืนหยัดครั้งสุดท้าย | Letztes Gefecht | 背水の陣 | 背水一战 | 背水一戰 | 최후의 저항 | Pertahanan Terakhir | Последний рубеж
Miasma: Miasma | Chướng khí | Miasme | Miasma | Miasma | ไอพิษ | Miasma | 瘴気 | 瘴气 | 瘴氣 | 독기 | Miasma | Миазмы
Mirror: Mirror | Phản chiếu | Miroir | Espelho | Espejo | กระจก | Spiegel | 反射 | 镜像 | 鏡像 | 반사 | Cermin | Зеркало
Poison: Poison | Độc | Poison | Veneno | Veneno | พิษ | Gift | 毒 | 中毒 | 中毒 | 중독 | Racun | Яд
Rage: Rage | Thịnh nộ | Rage | Raiva | Rabia | เดือดดาล | Wut | 憤怒 | 愤怒 | 憤怒 | 분노 | Murka | Гнев
Renew: Renew | Hồi phục | Renouveau | Renovar | Renovación | ฟื้นฟู | Erneuerung | 再生 | 恢复 | 恢復 | 재생 | Pulih | Обновление
Root: Root | Trói chân | Enraciné | Enraizado | Enraizado | ตรึง | Verwurzelt | 束縛 | 定身 | 定身 | 속박 | Terjerat | Оплетение
Rot: Rot | Mục rữa | Pourriture | Podridão | Podredumbre | เน่าเปื่อย | Fäulnis | 腐敗 | 腐烂 | 腐爛 | 부패 | Busuk | Гниль
Shield: Shield | Khiên | Bouclier | Escudo | Escudo | โล่ | Schild | シールド | 护盾 | 護盾 | 보호막 | Perisai | Щит
Silence: Silence | Câm lặng | Silence | Silêncio | Silencio | ใบ้ | Schweigen | 沈黙 | 沉默 | 沉默 | 침묵 | Bisu | Безмолвие
Siphon: Siphon | Rút cạn | Siphon | Sifão | Sifón | สูบพลัง | Absaugen | 吸い上げ | 虹吸 | 虹吸 | 흡착 | Sedot | Откачка
Slow: Slow | Chậm | Ralenti | Lento | Lento | ช้าลง | Verlangsamt | 鈍足 | 减速 | 減速 | 둔화 | Lambat | Замедление
SoulLink: Soul Link | Liên kết linh hồn | Lien d'âme | Elo de alma | Vínculo de alma | เชื่อมวิญญาณ | Seelenband | 魂の絆 | 灵魂链接 | 靈魂鏈接 | 영혼 연결 | Ikatan Jiwa | Связь душ
SpiritForm: Spirit Form | Hình thái linh hồn | Forme spirituelle | Forma espiritual | Forma espiritual | ร่างวิญญาณ | Geistform | 霊魂形態 | 灵体形态 | 靈體形態 | 영혼 형태 | Wujud Roh | Облик духа
Stun: Stun | Choáng | Étourdi | Atordoado | Aturdido | มึนงง | Betäubt | スタン | 眩晕 | 暈眩 | 기절 | Pingsan | Оглушение
Sunder: Sunder | Phá giáp | Fracas | Fender | Quiebre | ทำลายเกราะ | Zerschmettert | 破砕 | 破甲 | 破甲 | 분쇄 | Hancurkan | Раскол
Taunt: Taunt | Khiêu khích | Provocation | Provocar | Provocación | ยั่วยุ | Verspottet | 挑発 | 嘲讽 | 嘲諷 | 도발 | Ejekan | Провокация
Thorns: Thorns | Gai | Épines | Espinhos | Espinas | หนาม | Dornen | 棘 | 荆棘 | 荊棘 | 가시 | Duri | Шипы
Unshakable: Unshakable | Bất động | Inébranlable | Inabalável | Inquebrantable | ไม่หวั่นไหว | Unerschütterlich | 不動 | 坚定 | 堅定 | 불굴 | Tak Tergoyahkan | Непоколебимость
Veil: Veil | Màn che | Voile | Véu | Velo | ม่านบัง | Schleier | ヴェール | 面纱 | 面紗 | 장막 | Selubung | Завеса
Vengeance: Vengeance | Báo thù | Vengeance | Vingança | Venganza | ล้างแค้น | Rache | 復讐 | 复仇 | 復仇 | 복수 | Pembalasan | Возмездие
Vigor: Vigor | Sinh lực | Vigueur | Vigor | Vigor | กระปรี้กระเปร่า | Tatkraft | 活力 | 活力 | 活力 | 활력 | Semangat | Бодрость
Weaken: Weaken | Suy yếu | Affaibli | Enfraquecido | Debilitado | อ่อนแอ | Geschwächt | 弱体 | 虚弱 | 虛弱 | 약화 | Lemah | Ослабление
Wither: Wither | Héo mòn | Flétri | Definhar | Marchito | เหี่ยวเฉา | Verdorrt | 衰弱 | 凋零 | 凋零 | 쇠약 | Layu | Увядание
Wrath: Wrath | Phẫn nộ | Courroux | Ira | Ira | พิโรธ | Zorn | 憤激 | 天怒 | 天怒 | 진노 | Amarah | Гнев небес
""")

SKILL_EFFECTS = columns("""
BUILDUP: Build-up | Tích lũy | Charge | Acúmulo | Acumulación | สะสมพลัง | Aufladung | 蓄積 | 蓄力 | 蓄力 | 축적 | Akumulasi | Накопление
FORCEMOVE: Knocked back | Bị đẩy lùi | Repoussé | Empurrado | Empujado | ถูกผลัก | Zurückgestoßen | ノックバック | 击退 | 擊退 | 밀려남 | Terdorong | Отброшен
HEALPOT: Healing potion | Bình hồi máu | Potion de soin | Poção de cura | Poción curativa | ยาฟื้นพลัง | Heiltrank | 回復薬 | 治疗药水 | 治療藥水 | 회복 물약 | Ramuan penyembuh | Зелье лечения
REMOVESTATUS: Cleansed | Thanh tẩy | Purifié | Purificado | Purificado | ล้างสถานะ | Gereinigt | 浄化 | 净化 | 淨化 | 정화 | Dibersihkan | Очищение
RESETCOOLDOWN: Cooldown reset | Làm mới hồi chiêu | Recharge réinitialisée | Recarga reiniciada | Recarga reiniciada | รีเซ็ตคูลดาวน์ | Abklingzeit zurückgesetzt | クールダウンリセット | 冷却重置 | 冷卻重置 | 재사용 초기화 | Jeda diatur ulang | Сброс перезарядки
LIFESTEAL: Life steal | Hút máu | Vol de vie | Roubo de vida | Robo de vida | ดูดเลือด | Lebensraub | 吸血 | 吸血 | 吸血 | 흡혈 | Curi nyawa | Вампиризм
BOUNCE: Bounce | Nảy | Rebond | Ricochete | Rebote | กระเด้ง | Abpraller | 跳弾 | 弹射 | 彈射 | 튕김 | Pantul | Рикошет
POWERUP: Power up | Tăng sức mạnh | Renforcement | Fortalecer | Potenciar | เพิ่มพลัง | Verstärkung | 強化 | 强化 | 強化 | 강화 | Tambah kekuatan | Усиление
SACRIFICEMAXHP: Sacrifice | Hy sinh | Sacrifice | Sacrifício | Sacrificio | สละชีพ | Opfer | 犠牲 | 献祭 | 獻祭 | 희생 | Pengorbanan | Жертва
SELFDESTRUCT: Self-destruct | Tự hủy | Autodestruction | Autodestruição | Autodestrucción | ทำลายตัวเอง | Selbstzerstörung | 自爆 | 自爆 | 自爆 | 자폭 | Hancur diri | Самоуничтожение
MODIFYSTAT: Stats changed | Chỉ số thay đổi | Statistiques modifiées | Atributos alterados | Atributos cambiados | ค่าสถานะเปลี่ยน | Werte verändert | 能力変化 | 属性变化 | 屬性變化 | 능력치 변화 | Statistik berubah | Изменение характеристик
REDUCECOOLDOWN: Faster cooldown | Giảm hồi chiêu | Recharge accélérée | Recarga acelerada | Recarga acelerada | ลดคูลดาวน์ | Schnellere Abklingzeit | クールダウン短縮 | 冷却缩短 | 冷卻縮短 | 재사용 단축 | Jeda dipercepat | Ускоренная перезарядка
FORCEDEAD: Executed | Bị kết liễu | Exécuté | Executado | Ejecutado | ถูกปลิดชีพ | Hingerichtet | 処刑 | 处决 | 處決 | 처형 | Dieksekusi | Казнь
""")

STATS = columns("""
ATTACK: Attack | Tấn công | Attaque | Ataque | Ataque | พลังโจมตี | Angriff | 攻撃力 | 攻击 | 攻擊 | 공격력 | Serangan | Атака
DEFENCE: Defence | Phòng thủ | Défense | Defesa | Defensa | พลังป้องกัน | Verteidigung | 防御力 | 防御 | 防禦 | 방어력 | Pertahanan | Защита
CRITICAL: Critical | Chí mạng | Critique | Crítico | Crítico | คริติคอล | Kritisch | 会心 | 暴击 | 暴擊 | 치명타 | Kritikal | Крит
CRITICALDAMAGE: Critical damage | Sát thương chí mạng | Dégâts critiques | Dano crítico | Daño crítico | ความเสียหายคริติคอล | Kritischer Schaden | 会心ダメージ | 暴击伤害 | 暴擊傷害 | 치명타 피해 | Kerusakan kritikal | Крит. урон
DELAYATTACK: Attack speed | Tốc độ đánh | Vitesse d'attaque | Velocidade de ataque | Velocidad de ataque | ความเร็วโจมตี | Angriffstempo | 攻撃速度 | 攻击速度 | 攻擊速度 | 공격 속도 | Kecepatan serangan | Скорость атаки
HPPERCENT: Health | Máu | Santé | Vida | Salud | พลังชีวิต | Leben | 体力 | 生命 | 生命 | 체력 | Nyawa | Здоровье
COOLDOWN: Cooldown | Hồi chiêu | Recharge | Recarga | Recarga | คูลดาวน์ | Abklingzeit | クールダウン | 冷却 | 冷卻 | 재사용 대기 | Jeda | Перезарядка
""")

# Equipment: rarity adjectives, type nouns (weapons by their WeaponType), and each language's order.
RARITIES = columns("""
Common: Common | Thường | de qualité commune | de qualidade comum | de calidad común | ธรรมดา | gewöhnlich | ノーマル | 普通 | 普通 | 일반 | Biasa | обычного качества
Uncommon: Fine | Tốt | de qualité raffinée | de qualidade refinada | de calidad refinada | ดี | fein | ファイン | 精良 | 精良 | 고급 | Bagus | добротного качества
Rare: Rare | Hiếm | de qualité rare | de qualidade rara | de calidad rara | หายาก | selten | レア | 稀有 | 稀有 | 희귀 | Langka | редкого качества
""")

EQUIPMENT_NOUNS = columns("""
GreatSword: Great Sword | Đại kiếm | Grande épée | Espada grande | Mandoble | ดาบใหญ่ | Großschwert | 大剣 | 巨剑 | 巨劍 | 대검 | Pedang Besar | Двуручный меч
Bow: Bow | Cung | Arc | Arco | Arco | ธนู | Bogen | 弓 | 弓 | 弓 | 활 | Busur | Лук
Shield: Shield | Khiên | Bouclier | Escudo | Escudo | โล่ | Schild | 盾 | 盾牌 | 盾牌 | 방패 | Perisai | Щит
TwinBlades: Twin Blades | Song đao | Lames jumelles | Lâminas gêmeas | Hojas gemelas | ดาบคู่ | Zwillingsklingen | 双刃 | 双刃 | 雙刃 | 쌍검 | Pedang Kembar | Парные клинки
Staff: Staff | Trượng | Bâton | Cajado | Bastón | คทา | Stab | 杖 | 法杖 | 法杖 | 지팡이 | Tongkat | Посох
Voodoo: Voodoo Doll | Búp bê phù thủy | Poupée vaudou | Boneco vodu | Muñeco vudú | ตุ๊กตาวูดู | Voodoopuppe | ブードゥー人形 | 巫毒娃娃 | 巫毒娃娃 | 부두 인형 | Boneka Voodoo | Кукла вуду
Weapon: Weapon | Vũ khí | Arme | Arma | Arma | อาวุธ | Waffe | 武器 | 武器 | 武器 | 무기 | Senjata | Оружие
Armor: Armour | Giáp | Armure | Armadura | Armadura | เกราะ | Rüstung | 鎧 | 铠甲 | 鎧甲 | 갑옷 | Zirah | Доспех
Headgear: Helm | Mũ giáp | Casque | Elmo | Yelmo | หมวกเกราะ | Helm | 兜 | 头盔 | 頭盔 | 투구 | Helm | Шлем
Trinket: Trinket | Bùa hộ mệnh | Talisman | Amuleto | Amuleto | เครื่องราง | Talisman | お守り | 饰品 | 飾品 | 장신구 | Jimat | Талисман
""")

# "{rarity} {noun}" in each language's order.
EQUIPMENT_NAME = ("{rarity} {noun} | {noun} {rarity} | {noun} {rarity} | {noun} {rarity} | {noun} {rarity} | "
                  "{noun}{rarity} | {noun} ({rarity}) | {rarity}{noun} | {rarity}{noun} | {rarity}{noun} | "
                  "{rarity} {noun} | {noun} {rarity} | {noun} {rarity}").split(" | ")

# The equipment kinds' descriptions, by EquipType member.
EQUIPMENT_DESCRIPTIONS = columns("""
Weapon: A weapon for your commander. Its skill grows stronger with its grade. | Vũ khí cho chỉ huy. Kỹ năng mạnh dần theo bậc. | Une arme pour votre commandant. Sa compétence se renforce avec son rang. | Uma arma para o comandante. A habilidade fica mais forte com o grau. | Un arma para tu comandante. Su habilidad mejora con su grado. | อาวุธของผู้บัญชาการ สกิลแกร่งขึ้นตามระดับ | Eine Waffe für deinen Kommandanten. Ihre Fertigkeit wächst mit der Stufe. | 指揮官の武器。グレードが上がるほどスキルが強くなる。 | 指挥官的武器，品阶越高技能越强。 | 指揮官的武器，品階越高技能越強。 | 사령관의 무기. 등급이 오를수록 스킬이 강해진다. | Senjata komandan. Skilnya makin kuat sesuai tingkat. | Оружие командира. Умение крепнет с ростом ранга.
Armor: Armour that shields your commander from harm. | Giáp bảo vệ chỉ huy khỏi thương tổn. | Une armure qui protège votre commandant. | Uma armadura que protege o comandante. | Una armadura que protege a tu comandante. | เกราะปกป้องผู้บัญชาการ | Eine Rüstung, die deinen Kommandanten schützt. | 指揮官を守る鎧。 | 保护指挥官的铠甲。 | 保護指揮官的鎧甲。 | 사령관을 보호하는 갑옷. | Zirah yang melindungi komandan. | Доспех, что бережёт командира.
Headgear: A helm that inspires heroes of one race. | Mũ giáp truyền cảm hứng cho anh hùng một chủng tộc. | Un casque qui inspire les héros d'une race. | Um elmo que inspira heróis de uma raça. | Un yelmo que inspira a los héroes de una raza. | หมวกเกราะที่ปลุกใจฮีโร่เผ่าพันธุ์หนึ่ง | Ein Helm, der die Helden eines Volkes beflügelt. | ある種族のヒーローを鼓舞する兜。 | 激励某一种族英雄的头盔。 | 激勵某一種族英雄的頭盔。 | 한 종족의 영웅을 고무하는 투구. | Helm yang menyemangati pahlawan satu ras. | Шлем, воодушевляющий героев одной расы.
Trinket: A trinket that raises your commander's stats. | Bùa hộ mệnh tăng chỉ số của chỉ huy. | Un talisman qui augmente les statistiques du commandant. | Um amuleto que aumenta os atributos do comandante. | Un amuleto que sube los atributos del comandante. | เครื่องรางเพิ่มค่าสถานะผู้บัญชาการ | Ein Talisman, der die Werte deines Kommandanten steigert. | 指揮官の能力を高めるお守り。 | 提升指挥官属性的饰品。 | 提升指揮官屬性的飾品。 | 사령관의 능력치를 올리는 장신구. | Jimat yang menaikkan statistik komandan. | Талисман, повышающий характеристики командира.
""")

# Patterns, one per language. {name}: a hero's name; {race}: a race (the screens' word); {percent}, {grade},
# {level}: numbers; {noun}: an equipment noun; {item}: an item's name.
PATTERNS = columns("""
story: {name} answered the call to drive the monsters from the realm. | {name} đáp lời kêu gọi đánh đuổi quái vật khỏi vương quốc. | {name} a répondu à l'appel pour chasser les monstres du royaume. | {name} atendeu ao chamado para expulsar os monstros do reino. | {name} acudió a la llamada para expulsar a los monstruos del reino. | {name} ตอบรับการเรียกเพื่อขับไล่ปีศาจออกจากอาณาจักร | {name} folgte dem Ruf, die Monster aus dem Reich zu vertreiben. | {name}は魔物を王国から追い払う呼びかけに応えた。 | {name}响应号召，誓将怪物逐出王国。 | {name}響應號召，誓將怪物逐出王國。 | {name}은(는) 왕국에서 괴물을 몰아내라는 부름에 응했다. | {name} menjawab panggilan untuk mengusir monster dari kerajaan. | {name} откликается на зов изгнать чудовищ из королевства.
icon: {name} ({race}) | {name} ({race}) | {name} ({race}) | {name} ({race}) | {name} ({race}) | {name} ({race}) | {name} ({race}) | {name}（{race}） | {name}（{race}） | {name}（{race}） | {name} ({race}) | {name} ({race}) | {name} ({race})
active: Onslaught | Tấn công dồn dập | Assaut | Investida | Embestida | จู่โจม | Ansturm | 猛攻 | 猛攻 | 猛攻 | 맹공 | Gempuran | Натиск
passive: Battle Spirit | Tinh thần chiến đấu | Esprit combatif | Espírito de batalha | Espíritu de batalla | จิตวิญญาณนักรบ | Kampfgeist | 闘志 | 斗志 | 鬥志 | 투지 | Semangat Tempur | Боевой дух
active_desc: Strikes the enemy in front for {percent}% of attack. | Đánh kẻ địch phía trước, gây {percent}% sức tấn công. | Frappe l'ennemi en face pour {percent} % de l'attaque. | Golpeia o inimigo à frente com {percent}% do ataque. | Golpea al enemigo de delante con el {percent}% del ataque. | โจมตีศัตรูด้านหน้า {percent}% ของพลังโจมตี | Trifft den Gegner vorn mit {percent} % des Angriffs. | 前方の敵に攻撃力の{percent}%のダメージ。 | 对前方敌人造成攻击力{percent}%的伤害。 | 對前方敵人造成攻擊力{percent}%的傷害。 | 앞의 적에게 공격력의 {percent}% 피해. | Menyerang musuh di depan sebesar {percent}% serangan. | Бьёт врага впереди на {percent}% атаки.
passive_desc: Raises this hero's attack by {percent}%. | Tăng {percent}% sức tấn công của anh hùng này. | Augmente l'attaque de ce héros de {percent} %. | Aumenta o ataque deste herói em {percent}%. | Aumenta el ataque de este héroe un {percent}%. | เพิ่มพลังโจมตีของฮีโร่นี้ {percent}% | Erhöht den Angriff dieses Helden um {percent} %. | このヒーローの攻撃力が{percent}%上昇。 | 该英雄攻击提升{percent}%。 | 該英雄攻擊提升{percent}%。 | 이 영웅의 공격력 {percent}% 증가. | Menaikkan serangan pahlawan ini sebesar {percent}%. | Повышает атаку героя на {percent}%.
rarity_kind: {rarity} {noun} | {noun} {rarity} | {noun} {rarity} | {noun} {rarity} | {noun} {rarity} | {noun}{rarity} | {noun} ({rarity}) | {rarity}{noun} | {rarity}{noun} | {rarity}{noun} | {rarity} {noun} | {noun} {rarity} | {noun} {rarity}
headgear: {race} Crest | Huy hiệu {race} | Écusson ({race}) | Brasão ({race}) | Blasón ({race}) | ตรา{race} | Wappen ({race}) | {race}の紋章 | {race}徽记 | {race}徽記 | {race}의 문장 | Lambang {race} | Герб ({race})
headgear_desc: {race} heroes in the team gain 10% attack. | Anh hùng tộc {race} trong đội được +10% tấn công. | Les héros de race {race} de l'équipe gagnent 10 % d'attaque. | Heróis da raça {race} na equipe ganham 10% de ataque. | Los héroes de raza {race} del equipo ganan un 10% de ataque. | ฮีโร่เผ่า{race}ในทีมได้พลังโจมตีเพิ่ม 10% | Helden der Rasse {race} im Team erhalten 10 % Angriff. | チーム内の{race}ヒーローの攻撃力+10%。 | 队伍中的{race}英雄攻击+10%。 | 隊伍中的{race}英雄攻擊+10%。 | 팀의 {race} 영웅 공격력 10% 증가. | Pahlawan ras {race} di tim mendapat serangan +10%. | Герои расы «{race}» в отряде получают +10% атаки.
weapon_skill: {noun} Art | Tuyệt kỹ {noun} | Technique : {noun} | Técnica: {noun} | Técnica: {noun} | วิชา{noun} | {noun}kunst | {noun}の技 | {noun}技艺 | {noun}技藝 | {noun} 기술 | Seni {noun} | Искусство: {noun}
armour_skill: Warding Plate | Giáp hộ thân | Plastron protecteur | Placa protetora | Placa protectora | เกราะคุ้มภัย | Schutzplatte | 守護の鎧 | 守护甲片 | 守護甲片 | 수호의 판금 | Pelat Pelindung | Оберегающая пластина
equipment_skill_desc: The skill this piece gives your commander. It grows stronger with each grade. | Kỹ năng trang bị này mang lại cho chỉ huy. Mạnh dần theo từng bậc. | La compétence que cette pièce donne au commandant. Elle se renforce à chaque rang. | A habilidade que esta peça dá ao comandante. Fica mais forte a cada grau. | La habilidad que esta pieza da al comandante. Mejora con cada grado. | สกิลที่ชิ้นนี้มอบให้ผู้บัญชาการ แกร่งขึ้นทุกระดับ | Die Fertigkeit, die dieses Teil deinem Kommandanten gibt. Sie wächst mit jeder Stufe. | この装備が指揮官に与えるスキル。グレードごとに強くなる。 | 该装备赋予指挥官的技能，品阶越高越强。 | 該裝備賦予指揮官的技能，品階越高越強。 | 이 장비가 사령관에게 주는 스킬. 등급마다 강해진다. | Skil yang diberikan perlengkapan ini. Makin kuat tiap tingkat. | Умение, которое вещь даёт командиру. Крепнет с каждым рангом.
weapon_grade: Grade {grade}: deals {percent}% of attack to the target. | Bậc {grade}: gây {percent}% sức tấn công lên mục tiêu. | Rang {grade} : inflige {percent} % de l'attaque à la cible. | Grau {grade}: causa {percent}% do ataque ao alvo. | Grado {grade}: inflige el {percent}% del ataque al objetivo. | ระดับ {grade}: สร้างความเสียหาย {percent}% ของพลังโจมตี | Stufe {grade}: fügt dem Ziel {percent} % des Angriffs zu. | グレード{grade}：対象に攻撃力の{percent}%のダメージ。 | 品阶{grade}：对目标造成攻击力{percent}%的伤害。 | 品階{grade}：對目標造成攻擊力{percent}%的傷害。 | 등급 {grade}: 대상에게 공격력의 {percent}% 피해. | Tingkat {grade}: {percent}% serangan ke sasaran. | Ранг {grade}: {percent}% атаки по цели.
armour_grade: Grade {grade}: reduces damage taken by {percent}%. | Bậc {grade}: giảm {percent}% sát thương nhận vào. | Rang {grade} : réduit les dégâts subis de {percent} %. | Grau {grade}: reduz o dano recebido em {percent}%. | Grado {grade}: reduce el daño recibido un {percent}%. | ระดับ {grade}: ลดความเสียหายที่ได้รับ {percent}% | Stufe {grade}: verringert erlittenen Schaden um {percent} %. | グレード{grade}：被ダメージを{percent}%軽減。 | 品阶{grade}：受到的伤害降低{percent}%。 | 品階{grade}：受到的傷害降低{percent}%。 | 등급 {grade}: 받는 피해 {percent}% 감소. | Tingkat {grade}: kerusakan diterima berkurang {percent}%. | Ранг {grade}: получаемый урон ниже на {percent}%.
bounty: A level {level} bounty: clear the road for a merchant caravan. | Truy nã cấp {level}: dọn đường cho đoàn thương nhân. | Prime de niveau {level} : dégagez la route d'une caravane marchande. | Recompensa nível {level}: libere a estrada para uma caravana. | Recompensa de nivel {level}: despeja el camino a una caravana. | ค่าหัวเลเวล {level}: เคลียร์ทางให้กองคาราวาน | Kopfgeld der Stufe {level}: Mach den Weg für eine Karawane frei. | レベル{level}の懸賞：商隊の道を切り開け。 | {level}级悬赏：为商队扫清道路。 | {level}級懸賞：為商隊掃清道路。 | 레벨 {level} 현상금: 상단의 길을 열어라. | Buruan level {level}: bersihkan jalan untuk kafilah. | Награда {level} уровня: расчистите путь каравану.
not_enough: Not enough {item}. | Không đủ {item}. | Pas assez de {item}. | {item} insuficiente. | No tienes suficiente {item}. | {item} ไม่พอ | Nicht genug {item}. | {item}が足りません。 | {item}不足。 | {item}不足。 | {item}이(가) 부족합니다. | {item} tidak cukup. | Недостаточно: {item}.
""")

# The heroes' and dungeon bosses' names, the same in every language.
NAMES = {
    "CH01": "Aldric", "CH02": "Brenna", "CB01": "Grizzle", "CB02": "Fang", "CM01": "Cogsworth",
    "CM02": "Rivet", "CI01": "Seraph", "CT01": "Nyx", "EH01": "Captain Rowan", "EB01": "Thornhide",
    "EM01": "Steamjaw", "EI01": "Lumina", "ET01": "Vesper", "LH01": "Lord Marshal",
    "LB01": "Mountain Bear", "LM01": "Iron Colossus", "LI01": "Eternal Sage", "LT01": "Starborn",
    "DB01": "Cinder Golem", "DB02": "Frost Wyrm", "DB03": "Shadow Matron",
}
