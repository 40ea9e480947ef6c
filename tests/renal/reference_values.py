#!/usr/bin/env python3
"""Reference values for the renal calculator tests.

Worked out from the published equations with Python's own arithmetic
(the ** operator and min/max), independently of the program's code:
  MDRD-4 (186 and IDMS 175), MDRD-6 (urea x 0.467 as BUN),
  Du Bois and Du Bois body surface, body-mass index,
  Cockcroft-Gault plain and corrected to 1.73 m2,
  CKD-EPI 2009 creatinine, CKD-EPI 2012 creatinine-cystatin C and cystatin C,
  albumin/creatinine ratio (mg/L x 100 / mg/dL = mg/g),
  albumin-corrected calcium.
Run: python3 tests/renal/reference_values.py
"""

def results(age, wt, ht, scr, urea, scys, albu, ucr, alb, ca, female, afro):
    out = {}
    fs4 = 0.742 if female else 1.0
    fs6 = 0.762 if female else 1.0
    fcg = 0.85 if female else 1.0
    fa4 = 1.21 if afro else 1.0
    fa6 = 1.18 if afro else 1.0
    out['S04'] = 186 * scr ** -1.154 * age ** -0.203 * fs4 * fa4
    out['S07'] = 175 * scr ** -1.154 * age ** -0.203 * fs4 * fa4
    out['S06'] = (170 * scr ** -0.999 * age ** -0.176 * (urea * 0.467) ** -0.170
                  * alb ** 0.318 * fs6 * fa6)
    bsa = 0.007184 * wt ** 0.425 * (ht * 100) ** 0.725
    out['S03'] = bsa
    out['S01'] = wt / ht ** 2
    cg = (140 - age) * wt / (scr * 72) * fcg
    out['S05'] = cg
    out['S02'] = cg * 1.73 / bsa
    k, a, sf = (0.7, -0.248, 0.969) if female else (0.9, -0.207, 1.0)
    rf = 1.08 if afro else 1.0
    out['S10'] = (135 * min(scr / k, 1) ** a * max(scr / k, 1) ** -0.601
                  * min(scys / 0.8, 1) ** -0.375 * max(scys / 0.8, 1) ** -0.711
                  * 0.995 ** age * sf * rf)
    out['S11'] = (133 * min(scys / 0.8, 1) ** -0.499 * max(scys / 0.8, 1) ** -1.328
                  * 0.996 ** age * (0.932 if female else 1.0))
    out['S09'] = albu * 100 / ucr
    out['S12'] = ca + (4 - alb) * 0.8
    k, a = (0.7, -0.329) if female else (0.9, -0.411)
    e = 141 * min(scr / k, 1) ** a * max(scr / k, 1) ** -1.209 * 0.993 ** age
    if female:
        e *= 1.018
    if afro:
        e *= 1.159
    out['S08'] = e
    return out

DEFAULT = (35, 75, 1.75, 1.45, 40, 0.98, 45, 145, 4, 9)

if __name__ == '__main__':
    for name, female, afro in (('male', False, False), ('female', True, False),
                               ('male afro', False, True), ('female afro', True, True)):
        r = results(*DEFAULT, female, afro)
        print(name)
        for key in sorted(r):
            print('  %s %.6f  shown %s' % (key, r[key], format(r[key], ',.2f')))
