"""Where things are on each screen, in panel units (x, y, width, height).

HOT_SPOTS are the program's invisible round buttons: every drawn button is
centred on its hot spot's box and sized to it. LABELS are the boxes where the
program writes text or lays overlay pictures over the screen; the pictures
keep those boxes free of anything that would clash. The drawn areas that the
program's overlays must match (flowchart boxes, pedigree places) are listed at
the top of make_screens.py and kept in step with the tables here.
"""

from .svgkit import Box

HOT_SPOTS = {
    "m00": {
        "Circle50": (6, 2, 51, 55), "Circle49": (88, -2, 49, 55), "Circle107": (176, -1, 49, 55),
        "Salir": (255, 1, 57, 57), "Circle116": (15, 492, 129, 51), "Circle111": (152, 492, 145, 51),
    },
    "m01": {
        "Circle1": (6, 2, 51, 55), "Circle101": (70, 2, 43, 47), "Circle2": (256, 2, 57, 55),
        "Circle102": (12, 98, 41, 39), "Circle4": (264, 98, 41, 39),
        "CA01": (176, 104, 65, 57), "CA03": (120, 160, 65, 65), "CA02": (235, 160, 60, 65),
        "CA05": (176, 224, 65, 57), "CA04": (117, 280, 68, 57), "CA06": (237, 280, 57, 57),
        "CA09": (176, 336, 65, 65), "CA07": (120, 400, 57, 57), "CA08": (235, 400, 60, 57),
        "CA10": (176, 456, 65, 65), "Circle45": (128, 488, 33, 33), "Circle34": (79, 510, 41, 41),
        "Circle18": (8, 504, 49, 49), "Circle20": (248, 496, 65, 57),
    },
    "m02": {
        "Circle22": (6, 2, 51, 55), "Circle3": (210, 32, 41, 33), "Circle24": (256, 2, 57, 47),
        "Circle27": (33, 64, 44, 38), "Circle21": (245, 66, 44, 39), "Circle54": (96, 88, 129, 41),
        "Circle38": (112, 160, 96, 81), "Circle119": (56, 525, 34, 34),
        # the patient report: saved as PDF, printed
        "Circle131": (235, 525, 34, 34), "Circle132": (270, 525, 34, 34),
    },
    "m03": {
        "Circle32": (3, 2, 54, 55), "Circle31": (256, 0, 57, 57), "Circle103": (21, 125, 41, 41),
        "Circle93": (138, 125, 41, 41), "Circle94": (264, 125, 41, 39),
        "Circle8": (74, 184, 57, 65), "Circle19": (178, 184, 57, 65), "Circle23": (10, 248, 57, 65),
        "Circle25": (234, 256, 65, 57), "Circle26": (10, 344, 57, 65), "Circle28": (234, 344, 65, 57),
        "Circle29": (66, 416, 65, 57), "Circle30": (178, 416, 49, 57), "Circle35": (40, 496, 233, 55),
    },
    "m04": {
        "Circle7": (192, 8, 46, 44), "Circle6": (262, 8, 43, 49), "Circle52": (24, 215, 89, 86),
        "Circle53": (208, 215, 81, 86), "Circle104": (119, 298, 81, 87), "Circle77": (32, 383, 72, 91),
        "Circle55": (200, 385, 88, 87), "Circle97": (16, 507, 129, 44), "Circle99": (168, 507, 137, 44),
    },
    "m05": {"Circle10": (8, 1, 45, 41), "Circle9": (262, 1, 45, 40)},
    "m06": {
        "Circle14": (4, 2, 53, 55), "Circle5": (66, 6, 37, 41), "Circle70": (14, 63, 33, 32),
        "Circle11": (210, 6, 41, 41), "Circle12": (256, 0, 57, 57),
        "FR1": (249, 113, 48, 48), "FR2": (250, 168, 48, 48), "FR3": (249, 221, 48, 48),
        "FR4": (250, 276, 48, 48), "FR5": (250, 330, 48, 48), "FR6": (250, 384, 48, 48),
        "FR7": (250, 438, 48, 48), "FR8": (250, 493, 48, 48),
    },
    "m07": {
        "Circle33": (8, 8, 49, 49), "Circle67": (64, 6, 41, 41), "Circle105": (210, 6, 41, 39),
        "Circle16": (256, 8, 57, 49),
    },
    "m08": {"Circle48": (266, 8, 39, 41), "Circle47": (146, 492, 47, 47)},
    "m09": {
        "Circle15": (192, 0, 51, 58), "Circle13": (256, 0, 57, 57), "Circle39": (32, 224, 97, 99),
        "Circle40": (176, 224, 97, 99), "Circle71": (32, 371, 103, 91), "Circle51": (176, 371, 97, 98),
    },
    "m10": {
        "Circle46": (194, 12, 42, 42), "Circle17": (256, 0, 57, 57), "Circle41": (218, 60, 42, 42),
        "Circle108": (264, 82, 41, 41), "Circle43": (40, 184, 105, 105),
        "Circle42": (168, 184, 105, 105), "Circle44": (168, 312, 105, 105),
        "Circle57": (168, 440, 105, 105), "Circle58": (40, 440, 105, 105),
        "Circle56": (40, 312, 105, 105),
    },
    "m11": {
        "Circle62": (194, 12, 42, 42), "Circle59": (256, 0, 57, 57), "Circle60": (218, 60, 42, 42),
        "Circle109": (264, 82, 41, 41), "Circle61": (104, 232, 105, 105),
        "Circle63": (176, 344, 105, 105), "Circle64": (32, 344, 105, 105),
    },
    "m12": {
        "Circle66": (8, 4, 49, 53), "Circle68": (64, 4, 44, 42), "Circle69": (208, 4, 44, 42),
        "Circle65": (256, 0, 57, 57), "BOTREF": (56, 460, 225, 52),
    },
    "m13": {
        "Circle75": (202, 4, 42, 42), "Circle72": (256, 0, 57, 57), "Circle73": (215, 60, 42, 42),
        "Circle106": (262, 74, 41, 41), "Circle80": (4, 176, 70, 49), "Circle79": (4, 232, 70, 49),
        "Circle76": (4, 288, 70, 49), "Circle74": (4, 336, 70, 57), "Circle81": (4, 400, 70, 49),
    },
    "m14": {
        "Circle82": (136, 2, 34, 42), "Circle92": (176, 0, 33, 41), "Circle91": (216, 2, 33, 39),
        "Circle78": (256, 0, 57, 57), "Circle110": (264, 74, 41, 30), "Circle118": (264, 112, 41, 38),
        "Circle117": (8, 160, 49, 48), "Circle89": (108, 128, 33, 73), "Circle90": (174, 128, 37, 73),
        "Circle83": (164, 332, 33, 43), "Circle85": (215, 332, 33, 43), "Circle87": (268, 332, 33, 43),
        "Circle84": (164, 492, 33, 33), "Circle86": (215, 492, 33, 33), "Circle88": (268, 492, 33, 33),
    },
    "m15": {
        "Circle96": (199, 8, 42, 42), "Circle95": (256, 0, 57, 57), "Circle98": (265, 74, 40, 38),
        "CLK0": (56, 168, 209, 113), "CLK1": (47, 304, 82, 79), "CLK2": (192, 304, 90, 74),
        "CLK3": (120, 370, 73, 85), "CLK4": (48, 444, 81, 93), "CLK5": (192, 440, 81, 90),
        "Circle120": (265, 112, 40, 36),
    },
    "m16": {
        "Circle121": (6, 2, 51, 55), "Circle122": (64, 6, 44, 42), "Circle123": (256, 0, 57, 57),
        "Circle124": (11, 480, 42, 42), "Circle125": (71, 480, 42, 42), "Circle126": (131, 480, 42, 42),
        "Circle127": (191, 480, 42, 42), "Circle128": (251, 480, 42, 42),
    },
}

# Labels, rings and overlay pictures that the program lays over the screens.
LABELS = {
    "m00": {
        "RemarcaCOL": (83, 1, 60, 60), "RemarcaIdiom": (171, 1, 60, 60),
        "SubTitol1": (35, 340, 249, 43), "Label3": (35, 391, 249, 27), "SOVer": (56, 425, 201, 32),
    },
    "m01": {
        "E01": (173, 120, 73, 30), "E02": (232, 180, 73, 26), "E03": (112, 180, 78, 26),
        "E04": (114, 296, 73, 30), "E05": (173, 236, 73, 26), "E06": (232, 296, 75, 30),
        "E07": (112, 412, 78, 37), "E08": (230, 412, 75, 29), "E09": (173, 352, 73, 30),
        "E10": (173, 472, 73, 30),
        # selection markers: 80 x 101, centred on the value octagons
        "OP01": (168.5, 82, 80, 101), "OP02": (225, 142, 80, 101), "OP03": (112.5, 142, 80, 101),
        "OP04": (111, 258, 80, 101), "OP05": (168.5, 202, 80, 101), "OP06": (225.5, 258, 80, 101),
        "OP07": (108.5, 378, 80, 101), "OP08": (225, 378, 80, 101), "OP09": (168.5, 318, 80, 101),
        "OP10": (168.5, 438, 80, 101),
        "Entero": (18, 177, 40, 313), "Decimal": (64, 177, 40, 249),
        "Afro": (133, 492, 25, 25), "SEX": (88, 509, 26, 26),
    },
    "m02": {
        "S01": (16, 132, 73, 29), "S02": (227, 218, 78, 31), "S03": (16, 220, 73, 29),
        "S04": (16, 388, 73, 26), "S05": (227, 138, 78, 26), "S06": (232, 388, 73, 26),
        "S07": (21, 472, 68, 30), "S08": (112, 306, 100, 26), "S09": (112, 428, 105, 29),
        "S10": (21, 304, 68, 30), "S11": (232, 308, 73, 26), "S12": (229, 472, 76, 30),
        "SCKP": (112, 186, 97, 31), "SS8": (102, 260, 118, 123), "SS9": (104, 381, 118, 123),
        "AlertScreener": (88, 88, 146, 40), "CambioAlbumCreat": (94, 518, 137, 40),
        # the staging equation's name over S08, the switch button, the note over the stage
        "EcuacionFG": (118, 280, 86, 26), "CambioEcuacion": (93, 244, 64, 17),
        "NotaEcuacion": (92, 131, 134, 27),
        # the details button beside the switch; the program's captions of the
        # creatinine-cystatin C and cystatin C values, which name the family
        "VerDetalles": (161, 244, 64, 17),
        "TituloS10": (16, 284.5, 74, 25.2), "TituloS11": (228, 286.5, 74, 25.2),
    },
    "m03": {
        # marked-organ overlays: 66 x 66, centred on the organ hot spots
        "OJO": (69.5, 183.5, 66, 66), "CEREBRO": (173.5, 183.5, 66, 66),
        "CORAZON": (5.5, 247.5, 66, 66), "OIDO": (233.5, 251.5, 66, 66),
        "DOLOR": (233.5, 339.5, 66, 66), "DIGESTIVO": (169.5, 411.5, 66, 66),
        "DERMA": (65.5, 411.5, 66, 66), "RENAL": (5.5, 343.5, 66, 66),
        "HOMBRE": (124, 275, 65, 100), "MUJER": (126, 275, 60, 100),
    },
    "m04": {
        "Remarcainfo": (188, 8, 55, 48), "LabelUpdates": (144, 128, 161, 25),
        "SubTitol2": (16, 150, 281, 47),
    },
    "m05": {"RefyFor": (61, 0, 200, 20), "PaginaFormulas": (92, 530, 124, 22)},
    "m06": {"FabryText": (32, 110, 209, 431)},
    "m07": {
        "SS8b": (32, 112, 57, 30), "SS9b": (219, 112, 57, 30), "UnidadSS9b": (207, 157, 80, 9),
        "SSS8b": (31, 99, 60, 60), "SSS9b": (217, 99, 60, 60),
    },
    "m08": {
        "Remarcar": (143, 492, 53, 47), "NOTACCEPTED": (93, 496, 153, 36),
        "NOAPP2": (24, 104, 281, 385), "NOAPP1": (30, 236, 267, 81),
    },
    "m12": {
        "Titol": (0, 58, 313, 37), "P12Txt": (40, 108, 257, 427),
        "RefText": (64, 464, 209, 45), "BLinkRef": (57, 458, 221, 59),
    },
    "m13": {
        "M13T01": (16, 104, 289, 33), "TextHS": (12, 127, 289, 41),
        "M13T05": (72, 167, 217, 57), "M13T04": (72, 224, 217, 57), "M13T03": (72, 280, 217, 57),
        "M13T02": (72, 336, 217, 57), "M13T06": (72, 392, 217, 57),
        "CHK4": (16, 175, 46, 46), "CHK3": (16, 231, 46, 46), "CHK2": (16, 287, 46, 46),
        "CHK1": (16, 342, 46, 46), "CHK5": (16, 398, 46, 46),
        "M13T07": (16, 480, 193, 41), "M13T08": (32, 510, 161, 20),
        "iCHK1": (200, 458, 97, 97), "iCHK": (207, 470, 84, 73), "iCHKb": (209, 474, 80, 65),
    },
    "m16": {
        "PacienteSeguimiento": (78, 62, 222, 22), "GraficoSeguimiento": (4, 88, 298, 248),
        "ListaVisitas": (4, 340, 298, 136),
    },
    "m14": {
        "AlertGen": (8, 72, 257, 49), "hijos": (8, 280, 97, 105),
        "gmyo": (9, 224, 48, 70), "gmpar": (57, 216, 48, 70),
        "gmh1": (113, 224, 48, 70), "gmh2": (161, 224, 48, 70), "gmh3": (209, 224, 48, 70),
        "gmh4": (257, 224, 48, 70),
        "gmhj1": (25, 392, 48, 70), "gmhj2": (73, 392, 48, 70), "gmhj3": (121, 392, 48, 70),
        "gmhj4": (169, 392, 48, 70), "gmhj5": (217, 392, 48, 70),
        "fab11": (117, 200, 15, 15), "fab12": (185, 200, 15, 15), "fab21": (25, 296, 15, 15),
        "fabx2": (73, 288, 15, 15),
        "fab23": (130, 296, 15, 15), "fab24": (178, 296, 15, 15), "fab25": (226, 296, 15, 15),
        "fab26": (274, 296, 15, 15),
        "fab31": (42, 464, 15, 15), "fab32": (90, 464, 15, 15), "fab33": (138, 464, 15, 15),
        "fab34": (186, 464, 15, 15), "fab35": (234, 464, 15, 15),
    },
}


def hot(screen, name):
    return Box(*HOT_SPOTS[screen][name])


def label(screen, name):
    return Box(*LABELS[screen][name])


# Boxes of the screening flowchart (M07). The program's path overlays ring
# these boxes and draw their arrows between them, so they are listed, with the
# arrows, at the top of make_screens.py as well.
FLOWCHART = {
    "egfr": (39, 106, 44, 44),        # CKD-EPI octagon, value label SS8b inside
    "acr": (225, 106, 44, 44),        # albumin/creatinine octagon, label SS9b inside
    "entry": (96, 98, 116, 64),       # Unexplained CKD
    "boy": (40, 176, 86, 52),         # boy marked <50
    "girl": (184, 176, 86, 52),       # girl
    "anamnesis": (14, 246, 282, 56),  # Thorough anamnesis
    "consent": (40, 316, 230, 30),    # Patient information and informed consent
    "male": (24, 362, 118, 24),       # Male <50 years
    "agala": (24, 400, 118, 24),      # alpha-GalA measurement
    "low": (24, 438, 118, 24),        # If low alpha-GalA
    "female": (168, 362, 118, 62),    # Female: any age and clinical symptoms
    "gla": (70, 478, 170, 28),        # GLA Sequencing
}

# Arrows of the flowchart: (from x, from y, to x, to y); the head is at "to".
FLOWCHART_ARROWS = {
    "entry-boy": ((130, 162), (83, 176)),
    "entry-girl": ((178, 162), (227, 176)),
    "boy-anamnesis": ((83, 228), (83, 246)),
    "girl-anamnesis": ((227, 228), (227, 246)),
    "anamnesis-consent": ((155, 302), (155, 316)),
    "consent-male": ((83, 346), (83, 362)),
    "consent-female": ((227, 346), (227, 362)),
    "male-agala": ((83, 386), (83, 400)),
    "agala-low": ((83, 424), (83, 438)),
    "low-gla": ((83, 462), (83, 478)),
    "female-gla": ((227, 424), (227, 478)),
}

# Drawn parts of the pedigree (M14) around the member pictures and markers.
PEDIGREE = {
    "father": (108, 130, 33, 68),     # father figure, marker fab11 below it
    "mother": (176, 130, 33, 68),     # mother figure, marker fab12 below it
    "helix": (147, 136, 22, 56),      # DNA helix between the parents
    "patient_arrow": (8, 160, 49, 48),  # "Patient" label over the arrow (Circle117)
    # the patient's generation: patient, partner and siblings (the patient's
    # and the partner's pictures meet at x 57, so the frame holds both)
    "siblings_frame": (4, 218, 299, 160),   # Spouse and Brothers
    "children_frame": (4, 386, 299, 144),   # Children, aligned with it
    "legend": (20, 535, 283, 18),     # Carrier / Possible Carrier
}
