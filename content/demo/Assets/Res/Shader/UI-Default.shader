{"name": "UI/Default", "renderQueue": 3000}
